#include "core/fileproof.h"

// The helper that proves a file in a process of its own (core/fileproof.h).
int main(int argc, char** argv) { return RunProofProgram(argc, argv); }
