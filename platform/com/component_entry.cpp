// The component's one C entry point: hands out its creatable classes by programmatic identifier.
// Filled in as the classes arrive; until then the component creates nothing. Every entry point is
// listed in component_exports.map, and only those leave the component.
extern "C" __attribute__((visibility("default"))) void* Sarvik_fuzzy_CreateObject(const char* /*progId*/) {
    return nullptr;
}
