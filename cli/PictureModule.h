// The offscreen canvas of `varrow-cli chart --out FILE.png` lives in a module
// loaded only when a picture is asked for, so the command line starts
// without loading Qt: a batch of charts spends no time on it.
#pragma once

#include <string>

#include "text/ChartCanvas.h"

namespace varrow::cli {

enum class PictureFormat { Png, Bmp, Jpeg };

// A canvas of fixed size and the way to write what was drawn on it.
class PictureSurface {
public:
    virtual ~PictureSurface() = default;
    virtual ChartCanvas& canvas() = 0;
    // The old file stays whole on failure.
    virtual bool save(const std::string& path, PictureFormat format, std::string& error) = 0;
};

// The module's one exported function: a new surface, owned by the caller.
using NewPictureSurface = PictureSurface* (*)(int width, int height);
inline constexpr char kNewPictureSurface[] = "varrowNewPictureSurface";

// The module's file name, looked for beside varrow-cli and then where it is installed.
inline constexpr char kPictureModuleFile[] = "varrow-cli-pictures.so";

} // namespace varrow::cli
