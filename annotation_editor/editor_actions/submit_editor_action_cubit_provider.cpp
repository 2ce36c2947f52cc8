#include "annotation_editor/editor_actions/submit_editor_action_cubit_provider.h"

#include "annotation_editor/editor/editor_report_sink.h"
#include "annotation_editor/editor/editor_text.h"

#include "kestrum_common/utils/tree_provider.h"

#include <QStringList>
#include <QWidget>

namespace annotation_editor {

namespace {

constexpr char32_t kSubmitPaperPlaneGlyph = 0xF1D8;

} // namespace

SubmitEditorActionCubitProvider::SubmitEditorActionCubitProvider(QWidget &host, Options options)
    : QObject(&host), m_options(std::move(options)),
      m_reports(m_options.reports ? m_options.reports : telemetryReportSink())
{
    if (m_options.existing) {
        m_cubit = m_options.existing;
    } else {
        m_cubit = new SubmitEditorActionCubit(m_options.availabilityCheck, this);
        m_ownsCubit = true;
    }
    m_lastSubmissionCount = m_cubit->state().submissionCount;
    kestrum::common::provideToTree<SubmitEditorActionCubit>(host, m_cubit.data());
    m_cubit->listen(this, [this](const SubmitEditorActionState &state) {
        try {
            onState(state);
        } catch (...) {
            m_reports->reportException(std::current_exception());
        }
    });
}

SubmitEditorActionCubitProvider::~SubmitEditorActionCubitProvider()
{
    if (m_ownsCubit && m_cubit)
        m_cubit->close();
}

QString SubmitEditorActionCubitProvider::expectedFigureTypeName(const std::type_info &type)
{
    return className(type);
}

void SubmitEditorActionCubitProvider::onState(const SubmitEditorActionState &state)
{
    if (!state.submittedFigures || state.submissionCount == m_lastSubmissionCount)
        return;
    m_lastSubmissionCount = state.submissionCount;
    std::vector<FigurePtr> expected;
    QStringList unexpectedNames;
    QStringList submittedNames;
    for (const auto &figure : *state.submittedFigures) {
        if (!figure)
            continue;
        const QString name = figure->typeName();
        if (!submittedNames.contains(name))
            submittedNames << name;
        if (!m_options.isExpectedFigure || m_options.isExpectedFigure(*figure))
            expected.push_back(figure);
        else
            unexpectedNames << name;
    }
    if (!unexpectedNames.isEmpty())
        m_reports->reportMessage(
            QStringLiteral("There are unexpected figures in callback. Expected: ") +
            m_options.expectedTypeName + QStringLiteral(". Got: {") +
            submittedNames.join(QStringLiteral(", ")) + QLatin1Char('}'));
    if (m_options.onSubmitted)
        m_options.onSubmitted(expected);
}

EditorActionConfig CommonSubmitButtonConfig::buildSubmitButtonConfig(SubmitEditorActionCubit &cubit)
{
    return EditorActionConfig::of<SubmitEditorActionState>(
        cubit, [](const SubmitEditorActionState &state) {
            IconButtonPresentation button(EditorIcon{kSubmitPaperPlaneGlyph});
            button.key = QString::fromLatin1(kPresentationKey);
            return std::make_shared<const EditorActionEditorLayoutElement>(
                state.actionKey, makePresentation<IconButtonPresentation>(button));
        });
}

EditorActionConfig
CommonSubmitButtonConfig::buildSubmitButtonConfigTextBase(SubmitEditorActionCubit &cubit)
{
    return EditorActionConfig::of<SubmitEditorActionState>(
        cubit, [](const SubmitEditorActionState &state) {
            TextButtonPresentation button(QStringLiteral("Save and submit"));
            button.key = QString::fromLatin1(kPresentationKey);
            button.expandInRow = true;
            return std::make_shared<const EditorActionEditorLayoutElement>(
                state.actionKey, makePresentation<TextButtonPresentation>(button));
        });
}

EditorActionConfig CommonSubmitButtonConfig::buildSubmitButtonConfig(const QObject *context)
{
    return buildSubmitButtonConfig(
        kestrum::common::requireProvided<SubmitEditorActionCubit>(context));
}

EditorActionConfig CommonSubmitButtonConfig::buildSubmitButtonConfigTextBase(const QObject *context)
{
    return buildSubmitButtonConfigTextBase(
        kestrum::common::requireProvided<SubmitEditorActionCubit>(context));
}

} // namespace annotation_editor
