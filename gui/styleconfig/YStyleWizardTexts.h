#pragma once

// The style wizard's fixed texts (STML), shown as written: the pages'
// introduction and tips, the editor modes' choices, and the description of
// the demonstration windows (GUI XML).
namespace YStyleWizardTexts
{
extern const char* const kIntroduction;
extern const char* const kTips;
extern const char* const kEditorModes[3];
extern const char* const kDemonstration;
} // namespace YStyleWizardTexts
