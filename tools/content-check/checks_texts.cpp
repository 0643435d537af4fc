// Texts: every language map of a table carries the five codes with a text in
// each, and the fixed interface texts have every language for every term.
#include <set>

#include "engine/loc/localization.h"
#include "tools/content-check/content_check.h"
#include "tools/content-check/tables.h"

namespace contentcheck {

namespace {

// Joins the codes for a message, each in double quotes with a comma between them: jp and ko become
// "jp", "ko". An empty vector gives an empty string, though both callers test for that first.
std::string list(const std::vector<std::string>& codes) {
    std::string out;
    for (auto& c : codes) out += (out.empty() ? "\"" : ", \"") + c + "\"";
    return out;
}

// Works on the rows goodRows lets through, so each language map here is already an object whose
// values are strings, and reading a value as a string cannot fail on its type. Rows with a wrongly
// typed column are passed over without a finding from this check.
void checkLanguageMaps(Content& content, Report& report) {
    const std::set<std::string> five(languageCodes().begin(), languageCodes().end());
    for (auto& t : allTables(content, report)) {
        const Record& rec = record(t.record);
        for (auto& row : goodRows(content, report, t.resource, t.record)) {
            for (auto& [member, value] : row.json->items()) {
                const Kind* k = rec.column(member);
                if (!k || *k != Kind::LangMap) continue;
                const std::string place = row.place + ": " + member;
                std::vector<std::string> missing, extra;
                for (auto& c : languageCodes())
                    if (!value.contains(c)) missing.push_back(c);
                for (auto& [code, text] : value.items()) {
                    // An unknown code is collected and its text is not examined, so one entry
                    // never yields both an unknown-code and an empty-text finding.
                    if (!five.count(code)) extra.push_back(code);
                    // Dialog speakers may be empty (no speaker); other texts are shown.
                    else if (rec.name != "DialogVo" &&
                             text.get<std::string>().find_first_not_of(" \t") == std::string::npos)
                        report.add(t.resource + ".json", place + "." + code, "empty text");
                }
                // Missing codes are gathered into one finding per map, so a map holding only "en"
                // gives a single line naming the other four.
                if (!missing.empty())
                    report.add(t.resource + ".json", place,
                               "missing the language " + list(missing));
                if (!extra.empty())
                    report.add(t.resource + ".json", place, "unknown language code " + list(extra));
            }
        }
    }
}

void checkTerms(Content& content, Report& report) {
    const std::string file = "Localization/Terms.json";
    if (!content.exists("Localization/Terms", {".json"})) {
        report.add(file, "", "missing");
        return;
    }
    // This instance is shared by the whole process, so it is cleared before loading to keep terms
    // from an earlier load out of the result, and again at the end.
    eng::Localization& loc = eng::Localization::shared();
    report.captureLog(file, [&] {
        loc.clear();
        loc.load(content.resources(), "Localization/Terms");
    });
    std::vector<std::string> missing;
    const std::vector<std::string> codes = loc.codes();
    for (auto& c : languageCodes())
        if (std::find(codes.begin(), codes.end(), c) == codes.end()) missing.push_back(c);
    if (!missing.empty()) report.add(file, "languages", "missing the language " + list(missing));
    for (auto& gap : loc.gaps()) {
        // Splits at the last ": ", so a term that itself contains one stays whole: "Door: open:
        // ko" gives the term "Door: open" and the language "ko".
        const size_t colon = gap.rfind(": ");
        report.add(file, "terms." + gap.substr(0, colon),
                   "no text in \"" + gap.substr(colon + 2) + "\"");
    }
    // Terms the scenes and prefabs name must be known, or the player sees the term itself.
    for (auto* trees : {&content.scenes(report), &content.prefabs(report)})
        for (auto& tree : *trees)
            forEachObject(tree, [&](const eng::Object& o) {
                // An empty term is skipped, so only labels that name a term are looked up.
                for (size_t i = 0; i < o.componentCount(); ++i)
                    if (auto* lt = dynamic_cast<const eng::LocalizedText*>(o.component(i));
                        lt && !lt->term.empty() && !loc.has(lt->term))
                        report.add(tree.file, o.path() + ": LocalizedText.term",
                                   "no fixed text for the term '" + lt->term + "' in " + file);
            });
    // Has to come after the tree walk, because the lookups above read the loaded terms.
    loc.clear();
}

}  // namespace

void addTextChecks(std::vector<Check>& out) {
    out.push_back({"language-maps", "every table text has the five languages", checkLanguageMaps});
    out.push_back({"terms", "every fixed text has every language; every term a scene names exists",
                   checkTerms});
}

}  // namespace contentcheck
