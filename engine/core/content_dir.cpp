/*
 * Hands out the content folder path fixed in at build time.
 */
#include "engine/core/content_dir.h"

namespace eng {

const char* defaultContentDir() {
    return TESK_CONTENT_DIR;
}

}  // namespace eng
