// Child process for child_test_win: "exit N" ends with code N,
// "sleep MS" sleeps that long and ends with 0.
#include <cstdlib>
#include <cstring>
#include <windows.h>

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "exit") == 0) return std::atoi(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "sleep") == 0) {
        Sleep(static_cast<DWORD>(std::atoi(argv[2])));
        return 0;
    }
    return 100;
}
