// Literal counts of the minimiser on the benchmark images, for the
// comparison with a two-level minimiser run on the same outputs. For
// every image and output writes DIR/IMAGE.K.pla (the output as a fully
// specified truth table in Berkeley PLA form) and prints one line:
//   IMAGE K CHOSEN SUM_OF_PRODUCTS
// with the literals of the form the recovery writes and of the plain
// minimised sum of products of the output itself (no '/', no exclusive
// OR, no chains).
#include <bitset>
#include <cstdio>
#include <fstream>
#include <string>

#include "assembler/minimiser/minimiser.h"
#include "assembler/minimiser/sum_of_products.h"
#include "bench/readback_images.h"

int main(int argc, char** argv) {
  using namespace korvex;
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  for (const bench::BenchImage& image : bench::ReadbackBenchImages()) {
    for (int k = 0; k < image.part.outputs; ++k) {
      const readback::TruthColumn column = readback::OutputColumn(image.image, image.part.inputs, k);
      std::ofstream pla(dir + "/" + image.name + "." + std::to_string(k + 1) + ".pla");
      pla << ".i " << image.part.inputs << "\n.o 1\n.type fr\n";
      for (int a = 0; a < column.AddressCount(); ++a) {
        for (int i = image.part.inputs - 1; i >= 0; --i) pla << ((a >> i) & 1);
        pla << ' ' << column.At(a) << '\n';
      }
      pla << ".e\n";
      int sum = 0;
      for (const readback::Cube& cube : readback::MinimalCover(column)) {
        sum += static_cast<int>(std::bitset<16>(cube.care).count());
      }
      const int chosen = readback::LiteralCount(readback::MinimiseOutput(column).expression);
      std::printf("%s %d %d %d\n", image.name.c_str(), k + 1, chosen, sum);
    }
  }
  return 0;
}
