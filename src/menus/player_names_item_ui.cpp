/*
 * Ties two text fields to the players' kept names: Awake finds the data object and subscribes to
 * the fields, OnEnable refills them from the data, and Keep stores a finished edit and shows the
 * result.
 */
#include "menus/player_names_item_ui.h"

#include "data/global_datas.h"
#include "platform/ui/text_field.h"
#include "platform/world.h"

namespace tf {

void PlayerNamesItemUI::Awake() {
    globalDatas = world().FindObjectOfType<GlobalDatas>(true);
    for (int i = 0; i < static_cast<int>(fields.size()); ++i) {
        TextField* field = fields[static_cast<std::size_t>(i)].Get();
        if (!field) continue;
        // The weak reference makes an edit that ends after this component is gone do nothing; i is
        // copied, so each handler keeps its own index.
        field->onEndEdit.AddListener([self = Weak<PlayerNamesItemUI>(this), i](const std::string&) {
            if (self) self->Keep(i);
        });
    }
}

void PlayerNamesItemUI::OnEnable() {
    const GlobalDatas* datas = globalDatas.Get();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // With no data object found, a field keeps the text it had.
        if (TextField* field = fields[i].Get(); field && datas) field->SetTextWithoutNotify(datas->playerNames[i]);
    }
}

// What was kept, cleaned, is what the field shows.
void PlayerNamesItemUI::Keep(int index) {
    GlobalDatas* datas = globalDatas.Get();
    TextField* field = fields[static_cast<std::size_t>(index)].Get();
    if (!datas || !field) return;
    datas->SetPlayerName(index, field->text());
    field->SetTextWithoutNotify(datas->playerNames[static_cast<std::size_t>(index)]);
}

}  // namespace tf
