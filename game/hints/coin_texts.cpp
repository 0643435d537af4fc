/*
 * Builds the sentences of the coin panels from fixed tables. column() turns a language code into
 * an index that all the tables share, and join() puts the number between a sentence's two pieces.
 * A further language therefore needs an index in column() and a row at the same place in every
 * table.
 */
#include "game/hints/coin_texts.h"

#include <array>

namespace Tesk::coin_texts {

namespace {
// Columns: zh-cn, zh-hk, jp, ko, en. A text with a number is its two pieces.
int column(const std::string& code) {
    // The match is exact, so "zh-CN" falls through to English. The result stays within 0 to 4,
    // which lets the callers index five-entry tables without a check.
    if (code == "zh-cn") return 0;
    if (code == "zh-hk") return 1;
    if (code == "jp") return 2;
    if (code == "ko") return 3;
    return 4;
}
using Pieces = std::array<std::array<const char*, 2>, 5>;

// Korean opens with the number, so its first piece is empty: a price of 20 gives a sentence that
// starts with "20개".
const Pieces kUseAnswer{{{"是否花费", "金币获取提示"},
                         {"是否花費", "金幣獲取提示"},
                         {"ヒントを得るために", "枚のコインを使いますか"},
                         {"", "개 골드 코인을 사용해서 힌트를 얻을까요"},
                         {"Whether to spend ", " coins to get tips"}}};
const Pieces kUseSkip{{{"是否花费", "金币跳过小游戏"},
                       {"是否花費", "金幣跳過小遊戲"},
                       {"ミニゲームをスキップするために", "枚のコインを使いますか？"},
                       {"", "개 골드 코인을 사용해서 게임을 뛰어넘길까요?"},
                       {"Whether to spend ", " coins to skip the mini game"}}};
const Pieces kNotEnough{{{"金币不足！\n是否观看视频获得", "个金币?"},
                         {"金幣不足！\n是否觀看視頻獲得", "個金幣?"},
                         {"コインが不足しています!\n動画を見て", "枚のコインを取得しますか？"},
                         {"골드 코인이 부족해요\n동영상을 보면 ", " 개 골드 코인을 얻을까요?"},
                         {"Gold inadequate!\nWhether to watch the video to get ", " coin"}}};
const Pieces kAccumulate{{{"观看视频后可获得", "个金币"},
                          {"觀看視頻後可獲得", "個金幣"},
                          {"動画を見ると", "枚のコインがもらえます。"},
                          {"동영상을 보면 ", " 개 골드 코인을 얻을 수 있어요"},
                          {"Get ", " coin after watching the video"}}};
// No number appears in these two, so one string per language is enough.
const std::array<const char*, 5> kHintAnswer{
    "是否观看视频获取提示", "是否觀看視頻獲取提示", "動画を見てヒントが得ますか",
    "동영상을 보고 무료 알림 받기", "Whether to watch the video for tips"};
const std::array<const char*, 5> kHintSkip{
    "是否观看视频跳过小游戏", "是否觀看視頻跳過小遊戲", "動画を見てゲームをスキップしますか",
    "동영상을 보고 스킵", "Whether or not to watch the video skip the mini-game"};

// Adds no spaces of its own; they belong to the pieces. For kUseAnswer, 30 and "en" it gives
// "Whether to spend 30 coins to get tips".
std::string join(const Pieces& p, int n, const std::string& code) {
    const auto& row = p[static_cast<size_t>(column(code))];
    return std::string(row[0]) + std::to_string(n) + row[1];
}
}  // namespace

// Any type other than AD2SkipGame gets the answer wording.
std::string UseCoins(TipType type, int coins, const std::string& code) {
    return join(type == TipType::AD2SkipGame ? kUseSkip : kUseAnswer, coins, code);
}

std::string VideoForCoins(TipAdCoinsType kind, int coins, const std::string& code) {
    return join(kind == TipAdCoinsType::NotEnough ? kNotEnough : kAccumulate, coins, code);
}

std::string VideoForHint(TipType type, const std::string& code) {
    return (type == TipType::AD2SkipGame ? kHintSkip
                                         : kHintAnswer)[static_cast<size_t>(column(code))];
}

}  // namespace Tesk::coin_texts
