/*
 * Hands the command line to app and returns runProgram's exit status.
 */
#include "app/Program.h"
#include "core/Folders.h"
#include "ui/Application.h"

int main(int argc, char** argv)
{
    Application app(argc, argv);
    SystemFolders folders;
    return runProgram(app, folders);
}
