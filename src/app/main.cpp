#include <cstdio>

int main() {
    std::puts("korvana: no window yet");
    return 0;
}
