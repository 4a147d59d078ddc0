#include <cstdio>
int main() {
    std::puts("zug client");
    return 0;
}
