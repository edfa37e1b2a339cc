/*
 * Sets up a world from the command line and the content, leaving both unchanged: first the store,
 * then the string tables, then the language.
 */
#include "app/app_world.h"

#include "data/content.h"
#include "platform/application.h"
#include "platform/preference_store.h"
#include "platform/world.h"

namespace tf {

void PrepareWorld(World& world, const CommandLine& options, const Content& content, StoreChoice store) {
    // A given path wins over either choice; with MemoryUnlessGiven and no path, the world keeps
    // the store it has.
    if (options.prefsPath) {
        world.SetPreferenceStore(PreferenceStore::Open(*options.prefsPath));
    } else if (store == StoreChoice::PlayerStore) {
        world.SetPreferenceStore(PreferenceStore::Open(DefaultPreferencePath()));
    }
    world.localization() = content.localization;
    if (options.lang) world.application().SetSystemLanguage(Application::LanguageFromLocaleName(*options.lang));
}

}  // namespace tf
