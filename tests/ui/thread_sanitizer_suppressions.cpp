// Qt paints large areas on its own thread pool and synchronises that pool with
// futexes, which ThreadSanitizer cannot see inside the uninstrumented Qt
// libraries. Its reports about memory that Qt hands between its pool threads
// are not races of this program; ThreadSanitizer reads this list at start-up.
// Only the user-interface tests, whose threads are all Qt's, carry it.
extern "C" const char* __tsan_default_suppressions() {
    return "race:libQt6Core.so.6\n"
           "race:libQt6Gui.so.6\n";
}
