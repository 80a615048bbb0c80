// The design file of a recovered device: the part type and header lines
// that say where it came from, the pin lists (an output whose form is the
// complement declared with '/'), one Boolean equation per output broken
// over lines as the language allows, a FUNCTION TABLE and a DESCRIPTION,
// within the limits of a design (250 lines, 9999 characters as the loader
// counts them, 79 columns a line). The equations are written with blanks
// around the operators ("O1 = I1 * /I2 + I3"); when the design does not
// fit so, without any ("O1=I1*/I2+I3", continuation lines beginning with
// their operator), which the loader reads alike. Lines end with CR LF.
// The same input always gives the same bytes. The design written is
// proven by loading it as korvex loads any design (design_acceptance.h)
// and computing its image.
//
// The function table holds every address when all fit. Else it holds
// vectors chosen so that every product of every equation is true in at
// least one of them and every output that has both levels is seen at
// both, then further addresses spread over the part, as many as the
// limits leave room for, all in rising address order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "assembler/language/part_type.h"
#include "assembler/minimiser/expression.h"
#include "assembler/readback/pin_names.h"

namespace korvex::readback {

// Where the image came from, for the header lines.
struct RecoverySource {
  std::string dumpName;  // as given; bytes outside printable ASCII show as '?'
  std::string formName;  // "INTEL HEX", "S-RECORDS", "ASCII HEX", "BINARY IMAGE"
};

struct RecoveredDesign {
  bool fits = false;
  std::string text;     // when it fits: the design file
  // When it fits: the text loaded and accepted as a design, and its image
  // is the image recovered (false only for a fault of the writer).
  bool proven = false;
  long characters = 0;  // as the loader counts them: every line and its separator
  int lines = 0;
  // When it does not fit, the two figures above are those of the design
  // without any vector and with the equations without blanks, the
  // shortest form found.
  int vectors = 0;  // function-table vectors written
  // The equations that the figures count: every output's, or, when the
  // recovery stopped as soon as the first outputs' were past the limits,
  // theirs only, and the figures are then lower bounds.
  int equations = 0;
};

struct DesignSize {
  long characters = 0;
  int lines = 0;
  bool Fits() const;  // within the limits of a design (design.h)
};

// The size of the design without any vector and with the equations
// without blanks, the least that the forms can give. forms may hold the
// forms of the first outputs only: the size is then a lower bound, with
// the other outputs' equations left out.
DesignSize LeastDesignSize(const PartType& part, const DesignPins& pins,
                           const std::vector<OutputForm>& forms, const std::vector<uint8_t>& image,
                           const RecoverySource& source);

// forms holds one form per output of the part; the image has
// part.AddressCount() bytes, and every form gives its output's bit of it.
RecoveredDesign WriteRecoveredDesign(const PartType& part, const DesignPins& pins,
                                     const std::vector<OutputForm>& forms,
                                     const std::vector<uint8_t>& image,
                                     const RecoverySource& source);

}  // namespace korvex::readback
