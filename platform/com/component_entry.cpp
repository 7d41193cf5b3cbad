// The component's one C entry point: hands out its creatable classes by programmatic identifier.
// Filled in as the classes arrive; until then the component creates nothing.
extern "C" void* Sarvik_fuzzy_CreateObject(const char* /*progId*/) { return nullptr; }
