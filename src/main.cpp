#include <iostream>

int main() {
    std::cout << "partydoor\n";
    return 0;
}
