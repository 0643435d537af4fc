// The store channel: which platform object the game makes, and how marked
// scene objects change for that store (a component added, or the object
// replaced by a template). Components named by the tables can only be the
// channel's own kinds.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "game/flow/game_records.h"

namespace VTChannel {

class ChannelPlatform {
public:
    virtual ~ChannelPlatform() = default;
    virtual void VerifiedInfo() {}
};

class DefualtPlatform : public ChannelPlatform {};

class Oppo : public ChannelPlatform {
public:
    void VerifiedInfo() override;
};

// A component that takes the `Others` map of the entry that added it.
class IChannelLink {
public:
    virtual ~IChannelLink() = default;
    virtual void ChannelLink(const std::map<std::string, std::string>& data) = 0;
};

class ChannelManager {
public:
    static ChannelManager& SP();
    // The platform object; null when the table named no platform class.
    static ChannelPlatform* Platform() { return SP().m_platform.get(); }

    // Once at start-up: the platform table, the row of the plug-in's
    // channel (else "default"), its entry table and its platform object.
    void Init(const std::string& platformPath);
    // Asked anew of the plug-in on every read.
    static std::string ChannelName();
    // Adapts `target` by entry `id`; an unknown id or an empty Info does nothing.
    void AdaptObject(int id, eng::Object& target);

    // The component kinds an entry may add by name.
    using Factory = std::function<eng::Component*(eng::Object&)>;
    static const std::map<std::string, Factory>& ComponentKinds();
    const Tesk::ChannelInfoVoCfgMgr* Entries() const { return m_entries.get(); }

private:
    std::unique_ptr<Tesk::ChannelInfoVoCfgMgr> m_entries;
    std::unique_ptr<ChannelPlatform> m_platform;
};

// Marks a scene object for adaptation: adapts `Go` (an object path; empty:
// its own object) by entry `ID` when it is made.
class ChannelLink : public eng::Component {
public:
    int ID = 0;
    std::string Go;

protected:
    void awake() override;
};

// A rating button: opens `m_URL` in the system browser; the channel's entry
// gives the URL as "Key1".
class RateOpenUrlScript : public eng::Component, public IChannelLink {
public:
    std::string m_URL;
    void ChannelLink(const std::map<std::string, std::string>& data) override;

protected:
    void start() override;
};

// A button into the OPPO game centre's leisure page.
class OppoJumpLeisureSubjectScript : public eng::Component {
protected:
    void start() override;
};

// Links to further games; a button's message carries the URL.
class MoreGameBox : public eng::Component {
public:
    void ClickRate(const std::string& url);

protected:
    bool receiveMessage(std::string_view name, const std::any& arg) override;
};

void registerChannelTypes();

}  // namespace VTChannel
