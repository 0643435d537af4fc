/*
 * Chooses a store channel's tables and platform object at start-up, then alters scene objects by
 * numbered entries. Init picks the row for the plug-in's channel name and loads the entry table
 * that the row names. Each ChannelLink component hands its id and target to AdaptObject as it
 * awakes, so Init has to run before such objects are made; earlier ones stay unchanged. An entry
 * either swaps the object for a template or adds a component, and a component that implements
 * IChannelLink then receives the entry's settings.
 */
#include "platform/analytics/channel_manager.h"

#include "engine/app/platform.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/fsm/fsm_action.h"
#include "engine/fsm/fsm_registry.h"
#include "game/flow/flow_scenes.h"
#include "game/flow/platform_facades.h"

namespace VTChannel {

namespace {
std::shared_ptr<eng::TextAsset> loadText(const std::string& path) {
    eng::World* w = eng::World::current();
    return w ? w->resources().load<eng::TextAsset>(path) : nullptr;
}

std::unique_ptr<ChannelPlatform> makePlatform(const std::string& name) {
    // Compared exactly with ClassName in the platform table, so the spelling here and there must
    // agree.
    if (name == "DefualtPlatform") return std::make_unique<DefualtPlatform>();
    if (name == "Oppo") return std::make_unique<Oppo>();
    return nullptr;
}

void bindClick(eng::Object& o, std::function<void()> fn) {
    o.add<Tesk::JClickCallback>()->onClick = std::move(fn);
}

// A placeholder for a rating prompt.
class KLShowAppStoreStar : public eng::FsmAction {
public:
    // Finishes on entry, so the action does not hold up the state that contains it.
    void enter() override { finish(); }
};
}  // namespace

void Oppo::VerifiedInfo() {
    Tesk::KLPluginBridge::SP().CallCustomMethod("OppoGameCenter", "DoGetVerifiedInfo", {});
}

ChannelManager& ChannelManager::SP() {
    static ChannelManager manager;
    return manager;
}

std::string ChannelManager::ChannelName() {
    return Tesk::KLPluginBridge::SP().ChannelName();
}

void ChannelManager::Init(const std::string& platformPath) {
    Tesk::ChannerlPlatformVoCfgMgr platforms;
    platforms.Init(loadText(platformPath).get());
    const std::string name = ChannelName();
    const Tesk::ChannerlPlatformVo* row = platforms.GetConfig(name);
    if (!row) row = platforms.GetConfig("default");
    // Both members are replaced before the row is checked, so an Init without a usable row leaves
    // a fresh table and no platform object instead of those of an earlier run.
    m_entries = std::make_unique<Tesk::ChannelInfoVoCfgMgr>();
    m_platform.reset();
    if (!row) {
        eng::log::error("channels: ", platformPath, " has no row '", name, "' and no \"default\"");
        return;
    }
    m_entries->Init(loadText(row->ChannelCfgPath).get());
    m_platform = makePlatform(row->ClassName);
    if (!m_platform)
        eng::log::warn("channels: ", platformPath, " row '", row->Name, "' names '", row->ClassName,
                       "', which is no platform class");
}

const std::map<std::string, ChannelManager::Factory>& ChannelManager::ComponentKinds() {
    static const std::map<std::string, Factory> kinds{
        {"RateOpenUrlScript", [](eng::Object& o) { return o.add<RateOpenUrlScript>(); }},
        {"OppoJumpLeisureSubjectScript",
         [](eng::Object& o) { return o.add<OppoJumpLeisureSubjectScript>(); }},
        {"MoreGameBox", [](eng::Object& o) { return o.add<MoreGameBox>(); }},
    };
    return kinds;
}

void ChannelManager::AdaptObject(int id, eng::Object& target) {
    const Tesk::ChannelInfoVo* entry = m_entries ? m_entries->GetConfig(id) : nullptr;
    if (!entry || entry->Info.empty()) return;
    eng::World* w = eng::World::current();
    if (entry->Type == 1) {
        if (!w) return;
        // The replacement goes under the same parent, and the original is destroyed only once the
        // new object exists; a missing template leaves the original in place.
        if (!w->instantiate(entry->Info, target.parent()))
            eng::log::error("channel entry ", id, ": no template '", entry->Info, "'");
        else
            w->destroy(target);
    } else if (entry->Type == 0) {
        auto kind = ComponentKinds().find(entry->Info);
        if (kind == ComponentKinds().end()) {
            eng::log::error("channel entry ", id, ": '", entry->Info,
                            "' is not a channel component; nothing added");
            return;
        }
        eng::Component* c = kind->second(target);
        // Of the kinds listed, only RateOpenUrlScript takes settings; the cast gives null for the
        // others, which are just added.
        if (auto* link = dynamic_cast<IChannelLink*>(c)) link->ChannelLink(entry->Others);
    }
}

void ChannelLink::awake() {
    eng::Object* target = Go.empty() ? &object() : world().find(Go);
    if (!target) {
        eng::log::warn("ChannelLink on '", object().name(), "': no object '", Go, "'");
        return;
    }
    ChannelManager::SP().AdaptObject(ID, *target);
}

void RateOpenUrlScript::ChannelLink(const std::map<std::string, std::string>& data) {
    auto it = data.find("Key1");
    // A missing Key1 empties m_URL, even one set earlier, and the button then does nothing.
    m_URL = it == data.end() ? std::string() : it->second;
}

void RateOpenUrlScript::start() {
    bindClick(object(), [this] {
        // Read at click time, so the URL may also be set after start.
        if (!m_URL.empty()) eng::platform::openUrl(m_URL);
    });
}

void OppoJumpLeisureSubjectScript::start() {
    bindClick(object(), [] {
        Tesk::KLPluginBridge::SP().CallCustomMethod("OppoGameCenter", "JumpLeisureSubject", {});
    });
}

void MoreGameBox::ClickRate(const std::string& url) {
    eng::platform::openUrl(url);
}

bool MoreGameBox::receiveMessage(std::string_view name, const std::any& arg) {
    if (name != "ClickRate") return false;
    // The pointer form of any_cast gives null for another type instead of throwing, and the
    // message still counts as handled. The URL must arrive as a std::string; a const char pointer
    // does not match.
    if (const std::string* url = std::any_cast<std::string>(&arg)) ClickRate(*url);
    return true;
}

void registerChannelTypes() {
    eng::Types::add<ChannelLink>("ChannelLink")
        .field("ID", &ChannelLink::ID)
        .field("Go", &ChannelLink::Go);
    eng::Types::add<RateOpenUrlScript>("RateOpenUrlScript")
        .field("m_URL", &RateOpenUrlScript::m_URL);
    eng::Types::add<OppoJumpLeisureSubjectScript>("OppoJumpLeisureSubjectScript");
    eng::Types::add<MoreGameBox>("MoreGameBox");
    eng::FsmActions::add<KLShowAppStoreStar>("KLShowAppStoreStar");
}

}  // namespace VTChannel
