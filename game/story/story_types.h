// Registers the pop-up panel, its action and its controller.
#pragma once

namespace Tesk {
void registerStoryTypes();
}
