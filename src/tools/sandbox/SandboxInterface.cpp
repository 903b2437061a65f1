#include "tools/sandbox/SandboxInterface.h"

#include "platform/widgets/ComponentTypes.h"
#include "platform/widgets/InterfaceTemplate.h"
#include "tools/sandbox/PopupSandboxEnd.h"
#include "tools/sandbox/SandboxHud.h"

namespace game {

void RegisterSandboxTypes() {
  widgets::ComponentTypes::Register<SandboxHud>("SandboxHud");
  widgets::ComponentTypes::Register<PopupSandboxEnd>(PopupSandboxEnd::CLASS_NAME);
}

void RegisterSandboxInterface(host::Runtime& runtime) {
  RegisterSandboxTypes();
  widgets::RegisterTemplateFiles(runtime, kSandboxTemplateRoot);
}

}  // namespace game
