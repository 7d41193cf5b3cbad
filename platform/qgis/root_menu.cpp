// The root menu.
#include "platform/qgis/root_menu.h"

#include "platform/qgis/qgis_text.h"

namespace fz::qgis {

void CommandRegistry::add(const std::string& progId, QAction* action) {
    m_actions[progId] = action;
}

QAction* CommandRegistry::find(const std::string& progId) const {
    const auto found = m_actions.find(progId);
    return found == m_actions.end() ? nullptr : found->second.data();
}

std::unique_ptr<QMenu> buildRootMenu(host::IMenuDef& definition, const CommandRegistry& commands) {
    auto menu = std::make_unique<QMenu>(toQString(definition.Caption()));
    menu->setObjectName(toQString(definition.Name()));
    const int32_t count = definition.ItemCount();
    for (int32_t i = 0; i < count; ++i) {
        host::ItemDef item;
        definition.GetItemInfo(i, item);
        if (QAction* command = commands.find(item.ID)) {
            menu->addAction(command);
        } else {
            QAction* missing = menu->addAction(toQString(item.ID));
            missing->setEnabled(false);
        }
    }
    return menu;
}

}  // namespace fz::qgis
