#include "scriptfold/scanning/asset_scan.h"

namespace scriptfold {

LineList ScanBackgrounds(const LineList&) { return {}; }
LineList ScanSounds(const LineList&) { return {}; }
LineList ScanMusic(const LineList&) { return {}; }

}  // namespace scriptfold
