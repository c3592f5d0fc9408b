// Entry point placeholder until the engine lands.
#include <cstdio>

int main() {
    std::puts("velmora: nothing is runnable yet");
    return 0;
}
