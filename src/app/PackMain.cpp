// The content packer run by the build: see ContentPacker.h.
#include "app/ContentPacker.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    std::string errors;
    const int status = app::ContentPacker::Main(argc, argv, errors);
    if (!errors.empty()) {
        std::fputs(("zug_pack: " + errors).c_str(), stderr);
    }
    return status;
}
