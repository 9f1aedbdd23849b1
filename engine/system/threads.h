#pragma once
// Whether this build may start threads of its own.
//
// A page served without cross-origin isolation has no threads, so the browser build has none.
// Every thread the program starts (the ads network, the preference writer and its signal
// watcher, the sound and font making) has a single-threaded form that the frame loop drives
// instead, with the same order of events and log lines.
namespace eng::Threads {

// False in a build without threads, when the environment has TRILANE_NO_THREADS=1 (so a native
// run can be compared with the browser's forms), and while a test asks for them.
bool Available();

// Tests run the single-threaded forms in a threaded build. Set it before making the objects:
// each object picks its form when it is made.
void SetSingleThreadedForTests(bool singleThreaded);

}  // namespace eng::Threads
