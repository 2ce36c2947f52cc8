#pragma once

#include "annotation_editor/editor_actions/editor_action_config.h"
#include "annotation_editor/editor_actions/submit_editor_action_cubit.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace annotation_editor {

class EditorReportSink;

// Provides a submit action to the widgets below its host and hands every new submission to a
// callback. Without an existing action it creates one and closes it when it dies (with its
// host); an existing one is provided again and left open.
//
// Every submitted figure's class is checked against the expected one: figures of another
// class are reported ("There are unexpected figures in callback. ...") and never handed on;
// the callback receives the figures of the expected class.
class SubmitEditorActionCubitProvider final : public QObject
{
public:
    struct Options
    {
        // The figures of the expected class, in submission order.
        std::function<void(const std::vector<FigurePtr> &)> onSubmitted;
        // Whether a figure is of the expected class, and that class's name for reports; every
        // figure is expected when empty.
        std::function<bool(const Figure &)> isExpectedFigure;
        QString expectedTypeName;
        SubmitEditorActionCubit::AvailabilityCheck availabilityCheck;
        SubmitEditorActionCubit *existing = nullptr;
        // Where reports go; the telemetry helpers when empty.
        std::shared_ptr<EditorReportSink> reports;
    };

    // Options for figures of class T, handed to the callback as T.
    template <typename T>
    [[nodiscard]] static Options
    forFigures(std::function<void(const std::vector<std::shared_ptr<const T>> &)> onSubmitted)
    {
        Options options;
        options.isExpectedFigure = [](const Figure &figure) {
            return dynamic_cast<const T *>(&figure) != nullptr;
        };
        options.expectedTypeName = expectedFigureTypeName(typeid(T));
        options.onSubmitted = [onSubmitted =
                                   std::move(onSubmitted)](const std::vector<FigurePtr> &figures) {
            std::vector<std::shared_ptr<const T>> typed;
            typed.reserve(figures.size());
            for (const auto &figure : figures)
                typed.push_back(figure.template as<T>());
            onSubmitted(typed);
        };
        return options;
    }

    SubmitEditorActionCubitProvider(QWidget &host, Options options);
    ~SubmitEditorActionCubitProvider() override;

    [[nodiscard]] SubmitEditorActionCubit &cubit() const { return *m_cubit; }

private:
    [[nodiscard]] static QString expectedFigureTypeName(const std::type_info &type);
    void onState(const SubmitEditorActionState &state);

    Options m_options;
    std::shared_ptr<EditorReportSink> m_reports;
    QPointer<SubmitEditorActionCubit> m_cubit;
    bool m_ownsCubit = false;
    int m_lastSubmissionCount = 0;
};

// The two chrome configurations of the submit action; both carry the presentation key
// "CommonSubmitButtonConfig", by which the app chrome finds the submit button.
class CommonSubmitButtonConfig final
{
public:
    static constexpr auto kPresentationKey = "CommonSubmitButtonConfig";

    // An icon button (paper plane).
    [[nodiscard]] static EditorActionConfig buildSubmitButtonConfig(SubmitEditorActionCubit &cubit);
    // A "Save and submit" text button that takes a share of its row's free width.
    [[nodiscard]] static EditorActionConfig
    buildSubmitButtonConfigTextBase(SubmitEditorActionCubit &cubit);

    // The same, for the submit action provided at or above the context.
    [[nodiscard]] static EditorActionConfig buildSubmitButtonConfig(const QObject *context);
    [[nodiscard]] static EditorActionConfig buildSubmitButtonConfigTextBase(const QObject *context);
};

} // namespace annotation_editor
