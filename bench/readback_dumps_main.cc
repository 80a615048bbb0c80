// The benchmark images as binary dumps, for the round trip through the
// korvex program: writes DIR/IMAGE.bin for every image and prints one line
//   IMAGE PART_TYPE
// for each, in the order of the images.
#include <cstdio>
#include <fstream>
#include <string>

#include "bench/readback_images.h"

int main(int argc, char** argv) {
  using namespace korvex;
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
    return 2;
  }
  for (const bench::BenchImage& image : bench::ReadbackBenchImages()) {
    std::ofstream dump(std::string(argv[1]) + "/" + image.name + ".bin", std::ios::binary);
    dump.write(reinterpret_cast<const char*>(image.image.data()),
               static_cast<std::streamsize>(image.image.size()));
    if (!dump) {
      std::fprintf(stderr, "%s: cannot write %s.bin\n", argv[0], image.name.c_str());
      return 1;
    }
    std::printf("%s %s\n", image.name.c_str(), PartTypeName(image.part).c_str());
  }
  return 0;
}
