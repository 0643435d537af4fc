// plugin-cfg: encrypts a plug-in configuration text with the game's start-up
// key, as the bridge reads it (content/VTADSCfg.bytes and the others).
//   plugin-cfg KEY PLAIN.json OUT.bytes
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "framework/storage/vt_encrypt.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: plugin-cfg KEY PLAIN OUT\n");
        return 2;
    }
    std::ifstream in(argv[2], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "plugin-cfg: cannot read %s\n", argv[2]);
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    const Vantor::VTBytes bytes = Vantor::VTEncrypt::Encrypt(text.str(), std::string_view(argv[1]));
    std::ofstream out(argv[3], std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "plugin-cfg: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
