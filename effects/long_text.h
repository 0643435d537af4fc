// Splits a long text resource over several copies of its text object (one
// text each), then takes its own object away.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"

namespace Tesk {

class LongText : public eng::Component {
public:
    std::string txtFile;  // text resource path
    int TextNum = 5;      // pieces

    // `count` pieces of whole characters (not bytes); the last takes the rest.
    static std::vector<std::string> Split(const std::string& text, int count);

protected:
    void start() override;
};

}  // namespace Tesk
