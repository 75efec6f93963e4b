#include "engine_fixture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QThread>

using namespace Qt::Literals::StringLiterals;

namespace quillon::test {

void TOtherReceivers::OnStateChanged(TActionHandler& handler) {
    const auto a = handler.States().ActivityToExecute();
    if (!a || *a == TActivity::CalculatePreview || *a == TActivity::CheckForConflicts)
        return;
    handler.States().State(*a).MarkAsStarted();
    handler.States().State(*a).MarkAsExecuted();
}

TEngineFixture::TEngineFixture() {
    Handler = std::make_unique<TActionHandler>(States);
    Handler->AddReceiver(&Others);
    Preview = std::make_unique<TPreview>(*Handler, TPreviewItemsSource{[this] { return Rows; },
                                                                       [this] {
                                                                           return Rows;
                                                                       }});
    Conflicts = std::make_unique<TConflicts>(
        *Handler, TConflictItemsSource{[this] { return Rows; },
                                       [this](const QString& fullName) -> TSourceInfo* {
                                           for (TSourceInfo* r : Rows)
                                               if (r->FullName() == fullName)
                                                   return r;
                                           return nullptr;
                                       }});
}

TEngineFixture::~TEngineFixture() {
    Handler->StopTimer();
    Preview->WaitForWorker();
    Conflicts->WaitForWorker();
}

void TEngineFixture::Load(const QStringList& relativePaths) {
    for (const QString& rel : relativePaths) {
        if (rel.endsWith(u'/')) {
            const QString path = Tree.makeDir(rel.chopped(1));
            Root.AddFolder(path);
            Rows.push_back(Root.FindNode(path));
        } else {
            const QString path = Tree.writeFile(rel, QByteArray("12345"));
            Root.AddFile(path);
            Rows.push_back(Root.FindNode(path));
        }
    }
}

TSourceInfo* TEngineFixture::Item(const QString& relativePath) const {
    return Root.FindNode(Tree.path(relativePath));
}

TTestAction& TEngineFixture::Add(TOperationType type, std::unique_ptr<TSerData> left,
                                 std::unique_ptr<TSerData> right) {
    auto a = std::make_unique<TTestAction>();
    a->OpType = type;
    a->Left = std::move(left);
    a->Right = std::move(right);
    Actions.push_back(std::move(a));
    return *Actions.back();
}

void TEngineFixture::Run() {
    std::vector<TPreviewActionRef> refs;
    for (const auto& a : Actions) {
        TTestAction* action = a.get();
        refs.push_back({action->OpType, action->Checked, action->Left.get(), action->Right.get(),
                        [action](bool valid) {
                            action->Valid = valid;
                        }});
    }
    Preview->SetActionList(std::move(refs));
    Preview->Update();
    Handler->StartTimer();
    const QDeadlineTimer deadline(20000);
    // Idle: the published name withdrawn and nothing left to do.
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        const TStampTable stamps = States.Snapshot();
        if (States.IsIdle() && !GetRunningAction(stamps) && !GetNextAction(stamps, true))
            break;
        QThread::msleep(1);
    }
}

QStringList TEngineFixture::NewNames() const {
    QStringList names;
    for (const TSourceInfo* r : Rows)
        names.append(r->FNewName);
    return names;
}

QStringList TEngineFixture::ConflictNames() const {
    QStringList names;
    for (int i = 0; i < Conflicts->GetCount(); ++i)
        names.append(QDir(Tree.root()).relativeFilePath(Conflicts->GetFullName(i)) + u" "_s +
                     EnumToName(Conflicts->GetConflictType(i)));
    return names;
}

} // namespace quillon::test
