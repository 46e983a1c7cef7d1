#pragma once
// The measured side of app_bench: the Orvel application in a process of its own, run as the
// Orvel program runs it, with a control channel to the benchmark.
//
// Reports (one text line each on reportFd, times in CLOCK_MONOTONIC nanoseconds):
//   main T          main() was entered (after exec and the dynamic linker)
//   app T           the platform (QApplication) is up, just before the application starts
//   exposed T       the main window was first exposed on the screen
//   painted T       the event loop came round after that expose: the first frame is drawn
//   connect T0 T1 R C   answer to 'c': the Connect command ran from T0 to T1; R whether the
//                       window routes it, C whether it is connected afterwards
//   state C         answer to 's': whether the window is connected
//   page V          answer to 'r': the RC setup page was selected; V whether it is visible
// Commands (one byte each on commandFd): 'c' press Connect, 's' ask the state, 'r' show the RC
// setup page (Basics), 'q' close the
// window (the application then ends as it does when the user closes it). The end of the
// command channel closes the window too.

#include <cstdint>
#include <string>

/// CLOCK_MONOTONIC, nanoseconds.
std::int64_t MonotonicNowNs();

/// Runs the application with the one port device (none when empty) under the real
/// controller's display name. mainEnteredNs: when main() was entered. argc and argv go to the
/// platform. Returns the process exit code.
int RunAppBenchChild(std::int64_t mainEnteredNs, int commandFd, int reportFd,
                     const std::string& device, int argc, char** argv);
