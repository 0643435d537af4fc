#include "game/story/dialog_manager.h"

#include "engine/core/log.h"
#include "game/flow/game_records.h"
#include "game/flow/j_configs_manager.h"
#include "game/flow/j_gloam_game.h"
#include "game/flow/kl_config.h"
#include "game/flow/lang_utils.h"
#include "ui/manager/ui_config.h"
#include "ui/manager/vt_ui.h"

namespace Tesk {

namespace {

constexpr const char* kRetract = "\u3000\u3000";

// Keeps empty parts: "a||b" gives "a", "" and "b", and an empty text gives one empty part, so the
// result has at least one entry.
std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> out;
    size_t from = 0;
    for (;;) {
        const size_t bar = text.find('|', from);
        out.push_back(text.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
        if (bar == std::string::npos) return out;
        from = bar + 1;
    }
}

// The next code point of UTF-8 `s` at `i` (advanced); malformed bytes read as
// themselves so a bad row still gets a time.
char32_t nextCodePoint(const std::string& s, size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    // A sequence cut off by the end of the string falls back to its lead byte alone, which keeps
    // the loop below inside the text.
    if (i + extra >= s.size() + (extra ? 0 : 1)) extra = 0;
    // The mask keeps the payload bits of the lead byte. For E4 BD A0, extra is 2 and the mask
    // 0x0F, so cp goes 0x4, 0x13D, 0x4F60.
    char32_t cp = extra == 0 ? b : b & (0x3F >> extra);
    ++i;
    for (int k = 0; k < extra && i < s.size(); ++k, ++i) cp = (cp << 6) | (s[i] & 0x3F);
    return cp;
}

const DialogVo* findRow(int id) {
    JGloamGame* game = JGloamGame::Instance();
    JConfigsManager* configs = game ? game->mJConfigsManager() : nullptr;
    return configs ? configs->GetDialogVoCfgMgr().GetConfig(id) : nullptr;
}

}  // namespace

void DialogManager::InitFunc() {
    Vantor::VTEventManager::SP().AddEvent(
        E_ShowDialog,
        [this](const std::string& t, const Vantor::VTEventArgs& a) { ShowDialogFunc(t, a); }, this);
}

bool DialogManager::BuildDialog(const DialogVo& row, const std::string& code, JDialogVo& out) {
    const auto lines = split(Utils::GetLang(code, row.LangTxt));
    const auto names = split(Utils::GetLang(code, row.LangName));
    const auto heads = split(row.HeadIndex);
    const auto urls = split(row.HeadUrl);
    // A one-line row may leave a column empty, since that still counts as one part; a two-line row
    // needs the bar in all four columns. On a mismatch out is left untouched.
    if (lines.size() != names.size() || lines.size() != heads.size() || lines.size() != urls.size())
        return false;
    out = JDialogVo{};
    for (size_t i = 0; i < lines.size(); ++i)
        out.dialogItems.push_back({lines[i], names[i], heads[i], urls[i]});
    return true;
}

void DialogManager::ShowDialogFunc(const std::string&, const Vantor::VTEventArgs& args) {
    const int id = args.Get<int>(0, 0);
    std::string suffix;
    args.TryGet(1, suffix);
    // Kept in a local because listeners told of an ending may open another dialog and raise
    // mSerial before this call returns.
    const int serial = ++mSerial;
    mDialogIndex = id;

    JDialogVo vo;
    const DialogVo* row = findRow(id);
    if (!row) {
        eng::log::warn("E_ShowDialog: dialog ", id, " is not in the chapter's dialog table");
    } else if (!BuildDialog(*row, KLHelpUtils::SystemLanguage(), vo)) {
        eng::log::warn("对话配置参数的个数不匹配!  ", id);
        row = nullptr;
    }
    if (!row || vo.dialogItems.empty()) {
        // Nothing to show: the dialog is over at once so no waiter stays stuck.
        endNow(serial);
        return;
    }
    // A dialog cut off by a new one is over for its own waiters.
    if (mOpen) endNow(mOpenSerial);

    // The optional second argument is added to the first line only.
    vo.dialogItems.front().content += suffix;
    mDialogContent = DialogContent{};
    mDialogContent.mJDialogVo = std::move(vo);
    // The content, flag and number are in place before UIShow, because the panel asks for the
    // current line when it is shown.
    mOpen = true;
    mOpenSerial = serial;
    Vantor::VTEventManager::SP().ExecuteEvent(Vantor::VTUIEvent::UIShow,
                                              {Vantor::VTBox(Vantor::KLUIConfig::DialogPanel)});
}

const JDialogItem* DialogManager::GetCurrentContent() {
    auto& items = mDialogContent.mJDialogVo.dialogItems;
    if (!mOpen || mDialogContent.index < 0 ||
        mDialogContent.index >= static_cast<int>(items.size()))
        return nullptr;
    JDialogItem& item = items[mDialogContent.index];
    // The indent is written into the stored line, so the flag stops a second call from indenting
    // it again. PushNext clears the flag for the following line.
    if (!mDialogContent.mIsRetract) {
        if (KLConfig::Get().mIsDialogRetract) item.content = kRetract + item.content;
        mDialogContent.mIsRetract = true;
    }
    return &item;
}

std::string DialogManager::PushNext() {
    const auto& items = mDialogContent.mJDialogVo.dialogItems;
    // With three lines the cursor goes 0, 1, 2 and then stays at 2. The cast to int makes an empty
    // list compare with -1, not with a huge unsigned number.
    if (!mOpen || mDialogContent.index >= static_cast<int>(items.size()) - 1) return {};
    ++mDialogContent.index;
    mDialogContent.mIsRetract = false;
    return items[mDialogContent.index].content;
}

void DialogManager::EndDialog() {
    if (!mOpen) return;
    endNow(mOpenSerial);
}

void DialogManager::endNow(int serial) {
    // A failed request has its own number: if 7 is open and 8 cannot be built, 8 is reported as
    // ended while 7 stays open.
    if (serial == mOpenSerial) mOpen = false;
    mEndedSerial = serial;
    Vantor::VTEventManager::SP().ExecuteEvent(E_DialogOver, {});
}

// Two Latin letters inside a bold tag take 2 * 0.028 = 0.056 s, and two Chinese characters take
// 0.12 s. After a "<" without a closing ">" the rest of the text adds no time.
float DialogManager::GetTimeByStr(const std::string& text) {
    // Seconds per letter: wide scripts carry more per letter than Latin ones.
    constexpr float kWide = 0.06f, kNarrow = 0.028f;
    float seconds = 0;
    bool inTag = false;
    for (size_t i = 0; i < text.size();) {
        const char32_t cp = nextCodePoint(text, i);
        if (cp == '<')
            inTag = true;
        else if (cp == '>' && inTag)
            inTag = false;
        else if (!inTag)
            seconds += cp >= 0x2E80 ? kWide : kNarrow;
    }
    return seconds;
}

}  // namespace Tesk
