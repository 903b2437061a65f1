// What painting the interface cost in one frame.
#pragma once

namespace frontend {

struct InterfaceStats {
  int items = 0;        // draw items painted
  int texts = 0;        // of them, texts
  int slicesMade = 0;   // pictures laid out anew at the size they are drawn at
  int textRenders = 0;  // glyph renders for texts not found in the cache (fill and outline count one each)
};

}  // namespace frontend
