#pragma once
// Headless text raster: every face is the same simple block type, so layouts are predictable.
#include <string>
#include <vector>

#include "platform/TextRaster.h"

namespace platform {

class NullTextRaster : public TextRaster {
public:
    // The block type: ascent 11, descent 4 (cell 15); a printable character is a solid 5 x 9 block
    // one pixel right of the pen, standing on the baseline, advance 7; a space is empty, advance 4.
    static constexpr int ascent = 11, descent = 4;
    static constexpr int blockWidth = 5, blockHeight = 9, blockLeft = 1, advance = 7, spaceAdvance = 4;

    std::unique_ptr<TextFace> openFace(const FaceRequest& request) override;

    struct Request {
        std::string family;
        int height, weight;
        bool italic;
    };
    // Every request seen, in order.
    std::vector<Request> requests;
    // Injected fault: no face can be opened.
    bool failOpen = false;
};

}  // namespace platform
