#pragma once

class Application;
class Folders;

// The whole program on the real services: SDL audio from the audio module beside the program, the
// music host, the clock's random source, the standard dialogs and the desktop's link handler, wired
// into the AppController. Runs the event loop and returns the exit status: 0 after the farewell
// screen, 1 after a fatal error.
int runProgram(Application& app, const Folders& folders);
