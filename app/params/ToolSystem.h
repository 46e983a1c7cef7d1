#pragma once
// What orvel-params needs of its system, one source file a system (ToolSystemPosix.cpp,
// ToolSystemWin32.cpp): its arguments as UTF-8, a console that shows UTF-8 text, the request to
// stop (Ctrl-C and its kin), and the advice for a port it may not open.

#include <atomic>
#include <cstdio>
#include <string>
#include <vector>

/// The program's arguments, argv[0] included, as UTF-8. Main thread, once, first.
std::vector<std::string> ToolArguments(int argc, char** argv);

/// Makes standard output and error show UTF-8 text (names of files in a user's folder, such as
/// 张三) and the progress bar's line editing. Main thread, once, before any output.
void PrepareConsole();

/// True when stream is a terminal (a console window), where the progress bar is drawn.
bool IsTerminal(std::FILE* stream);

/// From now on the requests to stop (Ctrl-C, the terminal or console closed, a polite kill) set
/// *stop instead of ending the process; output to a reader that is gone fails instead of ending
/// it, so that the waits end and the tool reports what it did. stop
/// outlives the process's use of it. Main thread, once, before the reader thread starts.
void InstallStopHandler(std::atomic<bool>* stop);

/// The main thread has reported and is about to return: a stop request that is waiting for the
/// report may let the process end now.
void StopHandled();

/// What to do when the port may not be opened by this user, as a sentence.
const char* PortPermissionAdvice();
