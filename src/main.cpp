#include "shell/ui/Application.h"

int main(int argc, char** argv)
{
    Application app(argc, argv);
    return app.exec();
}
