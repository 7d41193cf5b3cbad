// Drives modal windows the way a user does, from inside the event loop that runs them: a test
// says what to do in the next window that opens, then opens it.
#pragma once

#include <QWidget>

#include <functional>

namespace fz::test {

// Runs act on the next modal window that opens over the one active now, once it is shown. A window
// that does not open within a few seconds fails the test.
void whenModalOpens(std::function<void(QWidget& window)> act);

}  // namespace fz::test
