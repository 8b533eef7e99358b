// How the program was started on Windows: from a console that others
// share (cmd, PowerShell, a bash prompt), or with one of its own, which is
// what Explorer's double click and a shortcut give a console program.
#ifndef CMDLENS_CONSOLE_START_H
#define CMDLENS_CONSOLE_START_H

// True when this process is the only one attached to its console. Always
// false outside Windows and without a console.
bool console_is_own();

// Detaches from the console, whose window then closes.
void console_release();

#endif
