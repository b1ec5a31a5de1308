#pragma once
// The ending's data under "Resource/Ending": the two pictures that cross-fade (night and dawn
// over the heroine asleep by her ship), one picture, one monologue and the credit chips for each
// stage, the closing sign and the ending tune. The sprite cuts and the names are listed by hand
// in "Resource/Ending/Ending.cfg"; the layout of the sheets below is theirs.

#include <string>

class CCanvas;
class CLettering;

class CEndingData {
 public:
  // Writes the set into <data dir>/Resource/Ending; 1 on success (messages on stderr otherwise).
  static int Generate(const std::string& strDataDir);

  // Both pictures, 800 x 480 each, at (0, 0) and (0, 512).
  static CCanvas Sleep();
  // The six stage pictures in 256 x 256 cells, four to a row, each painted for 250 x 150 (the
  // ending draws them squeezed to that), and the closing sign in the seventh cell.
  static CCanvas Stages(CLettering& lettering);
  // The six monologues in 416 x 128 cells down the left, the 23 credit chips in 280 x 64 cells
  // in two columns to their right.
  static CCanvas Credits(CLettering& lettering);
};
