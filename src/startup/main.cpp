#include "startup/startup.h"

// The program reads no options; the arguments go to the framework unchanged.
int main(int argc, char* argv[])
{
    return ApplicationMain(argc, argv);
}
