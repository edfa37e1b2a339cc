#include "platform/application.h"

namespace tf {

std::string_view Application::Version() { return TWINFLIP_VERSION; }

bool Application::OpenURL(std::string_view) const { return false; }

SystemLanguage Application::DetectSystemLanguage() { return SystemLanguage::English; }

SystemLanguage Application::LanguageFromLocaleName(std::string_view) { return SystemLanguage::English; }

bool IsWebAddress(std::string_view) { return false; }

}  // namespace tf
