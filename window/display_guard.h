#pragma once

// Qt ends a program that finds no display with an abort and a core dump.
// Between these two calls, that end is one plain line on stderr and exit
// status 1 instead; the platform's own warnings of the attempt are held back
// and shown only if the display opens after all.
void BeginDisplayGuard(const char *programName);
void EndDisplayGuard();
