// TextKey marks a text key that is written where no lookup call stands: in a table, a field or a
// variable that a lookup reads later. The texts test reads the sources and checks that every key
// in a lookup call, in a TextKey(...) or in a label row ({"<path>_tmpu", "<key>", ...}) has its
// texts in every language, so a key written this way cannot go missing from the table unseen.
#pragma once

namespace game {

constexpr const char* TextKey(const char* key) { return key; }

}  // namespace game
