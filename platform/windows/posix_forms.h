#pragma once
// The POSIX forms that the shared files use and mingw-w64's runtime lacks, in their Windows
// meaning. The Windows build includes this before every source file, so that the shared files
// stay one text for every host.

#include <errno.h>
#include <fcntl.h>

// A Windows handle is inherited only when asked for; a file has no controlling terminal and
// never blocks on open. A link is ruled out by the folder's listing before a file is opened.
#define O_CLOEXEC O_NOINHERIT
#define O_NOCTTY 0
#define O_NONBLOCK 0
#define O_NOFOLLOW 0

// The errors Windows reports for a full quota, an empty drive and an unreadable medium, which
// its C runtime has no numbers for; the file calls map Windows' errors to these.
#define EDQUOT 200
#define ENOMEDIUM 201
#define EMEDIUMTYPE 202

// The environment of this process, in the C runtime's narrow form, as getenv reads it.
int setenv(const char* name, const char* value, int overwrite);
int unsetenv(const char* name);
// A fresh folder named by the template, its last six X's replaced; the template, or null.
char* mkdtemp(char* pattern);
