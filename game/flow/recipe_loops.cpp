#include "game/flow/recipe_loops.h"

#include <map>

namespace Tesk {

std::vector<std::vector<RecipeStep>> RecipeLoops(const std::vector<RecipeStep>& steps) {
    // Each item combines by one recipe at most, so every chain is a path that
    // either ends or runs into a loop; walk each once.
    std::map<int, RecipeStep> next;
    for (const RecipeStep& s : steps) next.emplace(s.item, s);
    enum class Mark { Fresh, OnPath, Done };
    std::map<int, Mark> mark;
    std::vector<std::vector<RecipeStep>> loops;
    for (const auto& [start, _] : next) {
        if (mark[start] != Mark::Fresh) continue;
        std::vector<int> path;
        int at = start;
        while (next.count(at) && mark[at] == Mark::Fresh) {
            mark[at] = Mark::OnPath;
            path.push_back(at);
            at = next.at(at).product;
        }
        if (next.count(at) && mark[at] == Mark::OnPath) {
            // The loop is the tail of the path from `at`; start it at its lowest item.
            std::vector<RecipeStep> loop;
            size_t from = 0;
            while (path[from] != at) ++from;
            size_t lowest = from;
            for (size_t i = from; i < path.size(); ++i)
                if (path[i] < path[lowest]) lowest = i;
            for (size_t i = lowest; i < path.size(); ++i) loop.push_back(next.at(path[i]));
            for (size_t i = from; i < lowest; ++i) loop.push_back(next.at(path[i]));
            loops.push_back(std::move(loop));
        }
        for (int item : path) mark[item] = Mark::Done;
    }
    return loops;
}

std::string DescribeRecipeLoop(const std::vector<RecipeStep>& loop) {
    std::string out;
    for (const RecipeStep& s : loop)
        out += "item " + std::to_string(s.item) + " -> recipe " + std::to_string(s.recipe) + " -> ";
    return out + "item " + std::to_string(loop.empty() ? 0 : loop.front().item);
}

}  // namespace Tesk
