/*
 * Registers the sandbox's component types and then its template files, in that order because the
 * templates name those types, and has the report note either of the two templates needed by name
 * if it is missing.
 */
#include "tools/sandbox/SandboxInterface.h"

#include "platform/widgets/ComponentTypes.h"
#include "tools/sandbox/PopupSandboxEnd.h"
#include "tools/sandbox/SandboxHud.h"

namespace game {

void RegisterSandboxTypes() {
  widgets::ComponentTypes::Register<SandboxHud>("SandboxHud");
  widgets::ComponentTypes::Register<PopupSandboxEnd>(PopupSandboxEnd::CLASS_NAME);
}

widgets::TemplateReport RegisterSandboxInterface(host::Runtime& runtime) {
  RegisterSandboxTypes();
  widgets::TemplateReport report = widgets::RegisterTemplateFiles(runtime, kSandboxTemplateRoot);
  widgets::ReportMissingTemplates(
      runtime,
      {{"UI/SandboxBar", "the sandbox's bar"}, {"Popups/PopupSandboxEnd", "a popup the sandbox opens"}},
      report);
  return report;
}

}  // namespace game
