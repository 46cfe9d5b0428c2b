#include "Program.h"

int main() {
    WindowHandles handles;
    PmServices services(handles);
    Program program(handles, services);
    return program.Run();
}
