// An item that combines on entering the bag leads, through its recipe, to the
// recipe's product, which may combine in turn. A chain of these that comes back
// to an item it passed adds and combines for ever, so such recipes are refused.
#pragma once

#include <string>
#include <vector>

namespace Tesk {

// One link of a chain: `item` combines by `recipe` into `product`.
struct RecipeStep {
    int item = 0;
    int recipe = 0;
    int product = 0;
};

// Every loop among the steps, each once, as the steps around it starting from
// its lowest item id.
std::vector<std::vector<RecipeStep>> RecipeLoops(const std::vector<RecipeStep>& steps);

// "item 4 -> recipe 202 -> item 5 -> recipe 203 -> item 4"
std::string DescribeRecipeLoop(const std::vector<RecipeStep>& loop);

}  // namespace Tesk
