// The English wording of the catalogue texts that the built screens show: the help menu and
// bug report, the toolbar, the left navigation, the shortcuts dialog and the sign-in pages.
#include "halvane/i18n/message_lookup_registry.h"
#include "halvane/i18n/s.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using halvane::S;

struct WordingCase
{
    const char *key;
    std::function<QString(const S &)> read;
    const char16_t *english;
};

class TextsCatalogueWording : public ::testing::Test
{
protected:
    void SetUp() override { halvane::i18n::MessageLookupRegistry::instance().resetForTesting(); }

    static void expectWording(const std::vector<WordingCase> &cases)
    {
        const S s;
        for (const WordingCase &c : cases) {
            SCOPED_TRACE(c.key);
            EXPECT_EQ(c.read(s), QString::fromUtf16(c.english));
        }
    }
};

TEST_F(TextsCatalogueWording, HelpMenuAndBugReport)
{
    expectWording({
        {"helpButtonItemsBugReport", [](const S &s) { return s.helpButtonItemsBugReport(); },
         u"Report a bug"},
        {"pageFrame_supportButton_tooltip",
         [](const S &s) { return s.pageFrame_supportButton_tooltip(); }, u"Contact support"},
        {"bugReportDialogBody", [](const S &s) { return s.bugReportDialogBody(); },
         u"Your feedback now ships as code. Describe a bug or suggest an improvement \u2014 "
         u"we'll use AI agents to turn your prompt into a working prototype. If we ship it, "
         u"you'll be credited in our changelog."},
        {"bugReportDialogPlaceholder", [](const S &s) { return s.bugReportDialogPlaceholder(); },
         u"Describe the bug or suggest an improvement..."},
        {"common_keyboardShortcuts", [](const S &s) { return s.common_keyboardShortcuts(); },
         u"Keyboard Shortcuts"},
        {"common_noShortcutsDescription",
         [](const S &s) { return s.common_noShortcutsDescription(); },
         u"This page does not have any keyboard shortcuts."},
    });
}

TEST_F(TextsCatalogueWording, ToolbarAndNavigation)
{
    expectWording({
        {"globalSearch_placeholder", [](const S &s) { return s.globalSearch_placeholder(); },
         u"Search or jump to..."},
        {"addNewButtonNewDataset", [](const S &s) { return s.addNewButtonNewDataset(); },
         u"New Dataset"},
        {"addNewButtonNewProject", [](const S &s) { return s.addNewButtonNewProject(); },
         u"New Project"},
        {"homeButtonThemeSystem", [](const S &s) { return s.homeButtonThemeSystem(); },
         u"System theme"},
        {"toolbarExportCreate", [](const S &s) { return s.toolbarExportCreate(); }, u"Export"},
        {"toolbarShowThumbnailNativeRatio",
         [](const S &s) { return s.toolbarShowThumbnailNativeRatio(); },
         u"Show thumbnails in native aspect ratio"},
        {"toolbarShowThumbnailSquares", [](const S &s) { return s.toolbarShowThumbnailSquares(); },
         u"Show thumbnails as squares"},
        {"datasetItemsHeaderToggleListCompact",
         [](const S &s) { return s.datasetItemsHeaderToggleListCompact(); }, u"List view"},
        {"projectPriceEstimate", [](const S &s) { return s.projectPriceEstimate(); },
         u"Price Estimate"},
        {"projectSaving", [](const S &s) { return s.projectSaving(); }, u"Saving..."},
        {"projectPublishing", [](const S &s) { return s.projectPublishing(); }, u"Publishing..."},
        {"leftMenuDatasetsNew", [](const S &s) { return s.leftMenuDatasetsNew(); }, u"New dataset"},
        {"leftMenuDatasetsMyDatasets", [](const S &s) { return s.leftMenuDatasetsMyDatasets(); },
         u"Your datasets"},
        {"leftMenuDatasetsPublic", [](const S &s) { return s.leftMenuDatasetsPublic(); },
         u"Public datasets"},
        {"leftMenuProjectsNew", [](const S &s) { return s.leftMenuProjectsNew(); }, u"New project"},
        {"leftMenuProjectsMyProjects", [](const S &s) { return s.leftMenuProjectsMyProjects(); },
         u"Your projects"},
        {"common_taskName_imageSegmentation",
         [](const S &s) { return s.common_taskName_imageSegmentation(); }, u"Image Segmentation"},
    });
}

TEST_F(TextsCatalogueWording, SignInPages)
{
    expectWording({
        {"login_customer_heroSubtitle", [](const S &s) { return s.login_customer_heroSubtitle(); },
         u"Your command center for responsible AI development.\n"
         u"Manage labeling, training, and deployment at scale."},
        {"login_customer_footerText", [](const S &s) { return s.login_customer_footerText(); },
         u"Responsible AI since 2020"},
        {"login_customer_featureManage",
         [](const S &s) { return s.login_customer_featureManage(); }, u"Manage"},
        {"login_customer_featureLabel", [](const S &s) { return s.login_customer_featureLabel(); },
         u"Label"},
        {"login_customer_featureDeploy",
         [](const S &s) { return s.login_customer_featureDeploy(); }, u"Deploy"},
        {"login_switchToCoworker", [](const S &s) { return s.login_switchToCoworker(); },
         u"Coworker Portal"},
        {"login_switchToCoworkerDesc", [](const S &s) { return s.login_switchToCoworkerDesc(); },
         u"Are you a labeling coworker?"},
        {"login_switchToCustomer", [](const S &s) { return s.login_switchToCustomer(); },
         u"Customer Login"},
        {"login_switchToCustomerDesc", [](const S &s) { return s.login_switchToCustomerDesc(); },
         u"Are you a customer or developer?"},
        {"login_coworker_heroTitle", [](const S &s) { return s.login_coworker_heroTitle(); },
         u"Contribute to our\nPeople-First AI Derodov"},
        {"login_coworker_heroSubtitle", [](const S &s) { return s.login_coworker_heroSubtitle(); },
         u"Join us in building AI that puts people first.\n"
         u"Your workspace for the work that matters."},
        {"login_coworker_footerText", [](const S &s) { return s.login_coworker_footerText(); },
         u"People-first AI since 2020"},
        {"login_coworker_title", [](const S &s) { return s.login_coworker_title(); },
         u"Coworker Portal"},
        {"login_coworker_subtitle", [](const S &s) { return s.login_coworker_subtitle(); },
         u"Sign in with your work email"},
        {"login_coworker_featureAnnotate",
         [](const S &s) { return s.login_coworker_featureAnnotate(); }, u"Annotate"},
        {"login_coworker_featureLearn", [](const S &s) { return s.login_coworker_featureLearn(); },
         u"Learn"},
        {"login_coworker_featureEarn", [](const S &s) { return s.login_coworker_featureEarn(); },
         u"Earn"},
        {"login_signup_title", [](const S &s) { return s.login_signup_title(); },
         u"Create your account"},
        {"login_signup_subtitle", [](const S &s) { return s.login_signup_subtitle(); },
         u"Enter your details and verify your email to continue."},
        {"login_signup_email", [](const S &s) { return s.login_signup_email(); },
         u"E-mail address"},
        {"login_signup_sendCode", [](const S &s) { return s.login_signup_sendCode(); },
         u"Send verification code"},
        {"login_signup_sendingCode", [](const S &s) { return s.login_signup_sendingCode(); },
         u"Sending code..."},
    });
}

// The coworker hero title is drawn as two lines with its second line highlighted: the
// highlight must stay the title's last line.
TEST_F(TextsCatalogueWording, CoworkerHeroHighlightIsTheTitlesLastLine)
{
    const S s;
    EXPECT_TRUE(
        s.login_coworker_heroTitle().endsWith(u'\n' + s.login_coworker_heroTitleHighlight()));
    EXPECT_TRUE(
        s.login_customer_heroTitle().endsWith(u'\n' + s.login_customer_heroTitleHighlight()));
}

} // namespace
