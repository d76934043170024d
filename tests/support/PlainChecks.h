#pragma once

#include <cstdio>

// The checks of a test program that runs its own event loop and so does without Qt Test: each
// failed check is named on stderr, and the program's exit status says whether any failed.
class PlainChecks {
public:
    void operator()(bool ok, const char* what)
    {
        if (!ok) {
            std::fprintf(stderr, "FAIL: %s\n", what);
            ++failures_;
        }
    }
    bool passed() const { return failures_ == 0; }
    int exitStatus() const { return passed() ? 0 : 1; }

private:
    int failures_ = 0;
};
