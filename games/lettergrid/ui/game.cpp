/*
 * Connects the game model to the window and runs a launch from the start record to the submitted
 * score. Play asks for the start record, and OnStartRecordReady checks the settings, builds the
 * word list, dice data, model and controller in that order, then starts round one. From there the
 * window reports finished rounds to the controller, which saves each result and either asks the
 * model for another round or submits. The controller holds the model by reference, so the model
 * has to outlive it.
 */
#include "games/lettergrid/ui/game.h"

#include "engine/assets/bundles.h"
#include "engine/core/log.h"
#include "games/common/world/finish_with_host.h"
#include "games/common/world/return_to_host.h"
#include "games/common/world/start_seed.h"
#include "games/lettergrid/rules/sub_scores.h"
#include "games/lettergrid/ui/ui_root.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeLexitileJumblex {

using Tivra3PrimeAPI::Tivra3Prime;

// Taps and buttons go from the window to the model, and the model's verdicts come back to the
// window. Two window events, the end of a round and an abort, are handled by the controller itself
// because they decide whether the game goes on.
GameController::GameController(GameModel& model, GameWindow& view, LexitileProtoWorld& w)
    : _model(model), _view(&view), world(&w) {
    view.OnSelectTile = [this](const TilePtr& t, TypeInput how) { _model.ReceiveInputTile(t, how); };
    view.IsTileSelected = [this](const TilePtr& t) { return _model.IsTileSelected(t); };
    view.OnInputWordComplete = [this] { _model.ValidateWord(); };
    view.OnCancelInput = [this] { _model.CancelInput(); };
    view.OnTimerStart = [this] { _model.StartRoundTime(); };
    view.OnTimerStop = [this] { _model.StopRoundTime(); };
    view.OnCompleteRound = [this] { CompleteRound(); };
    view.OnAbort = [this] { AbortGame(); };
    GameWindow* v = &view;
    _model.OnValidateNewWord = [v](const WordDto& w) { v->ValidateWord(w); };
    _model.OnEnterOldWord = [v] { v->EnterOld(); };
    _model.OnEnterIncorrectWord = [v](const std::string& w) { v->EnterIncorrect(w); };
    _model.OnUpdateScore = [this](int s) { UpdateScore(s); };
    _model.OnUpdateSelecteddTiles = [v](const Tiles& t, int p) { v->ShowSelectedTiles(t, p); };
    _model.OnValidateUseTile = [v](int id) {
        if (Field* field = v->_field.TryGet()) {
            field->MarkUseTileWithId(id);
        }
    };
    _model.OnAddBonus = [v](int p) { v->AddBonus(p); };
    _model.OnGameTimeOverAction = [v] { v->FinishTime(); };
}

void GameController::StartGame() {
    LexitileProtoWorld& w = *world;
    GameWindow& view = *_view;
    if (tivra::SceneObject* area = view._safeAreaGO.TryGet()) {
        area->SetActive(true);
    }
    view.Prepare(w.DataConfig().RoundCount.Get());
    auto sdk = Tivra3Prime::Instance();
    // The seeds of a collection come from the launch's generator, seeded by the start record's "Seed".
    std::optional<Tivra3PrimeAPI::Tivra3PrimeRandom> unused;
    // InitGameSettings takes a generator by reference, so one must exist even when local seeds are
    // off or there is no SDK. The stand-by is built in the optional on this stack frame and lives
    // until StartGame returns.
    Tivra3PrimeAPI::Tivra3PrimeRandom* random = nullptr;
    if (w.DataConfig().LocalSeeds.Get() == 1 && sdk) {
        random = &sdk->GetRandom();
    } else {
        random = &unused.emplace(1);
    }
    _model.InitGameSettings(w.seeds, *random, w);
    StartNextRound();
}

void GameController::StartNextRound() {
    const RoundInfo info = _model.GetNextRound();
    if (GameWindow* view = _view.TryGet()) {
        view->SetRoundInfo(info);
    }
}

void GameController::UpdateScore(int score) {
    if (GameWindow* view = _view.TryGet()) {
        view->SetScore(score);
    }
    // The host's report doesn't depend on the window: the score is sent even when the view is
    // gone.
    auto sdk = Tivra3Prime::Instance();
    if (auto* irs = sdk ? sdk->GetIRS() : nullptr) {
        irs->ReportScoreUpdate(score);
    }
}

void GameController::ClearRoundInfo() {
    _model.ClearRoundInfo();
    if (GameWindow* view = _view.TryGet()) {
        view->ClearRoundInfo();
    }
}

void GameController::CompleteRound() {
    // The result is saved before anything is cleared, and the last-round test comes after both.
    // With three rounds, the first two calls lead to StartNextRound and the third to CompleteGame.
    _model.SaveRoundResult();
    ClearRoundInfo();
    if (_model.IsLastRound()) {
        CompleteGame();
    } else {
        StartNextRound();
    }
}

void GameController::AbortGame() {
    // Skips the rounds still to come: an abort in round 1 of 3 saves that round and submits at
    // once. The round info isn't cleared on this path.
    _model.SaveRoundResult();
    CompleteGame();
}

std::vector<Tivra3PrimeCommon::SubScore> GameController::GetSubScores() const {
    // The namespace is spelled out because the member of the same name would otherwise hide the
    // free function.
    return Tivra3PrimeLexitileJumblex::GetSubScores(_model.Result(), _model.RoundCount());
}

void GameController::CompleteGame() {
    if (_model.gameEnded) {
        return;
    }
    // Raised before the submission, so a second call, even one made while the host is being told,
    // returns above and the score goes out once.
    _model.gameEnded = true;
    // An early end is submitted as a finished game, as the results show it.
    Tivra3PrimeCommon::FinishWithHost(_model.GetTotalScore(), GetStats(), GetSubScores(), false, std::nullopt);
    GameWindow* view = _view.TryGet();
    if (!view) {
        return;
    }
    if (world && world->DataConfig().SkipEndScreen.Get()) {
        view->Start(Game::ReturnToContainerDelayed());
    } else {
        view->ShowResult(_model, false);
    }
}

tivra::Routine Game::ReturnToContainerDelayed() {
    co_await tivra::WaitRealSeconds(0.5);
    Tivra3PrimeCommon::ReturnToHost();
}

// Fills the reference only while it is empty. Both OnStart and Play call it, so the window is
// found whichever of them runs first.
void Game::TakeWindow() {
    if (!_gameWindow && HasWorld()) {
        if (UI* ui = ProtoWorld().GetUI()) {
            _gameWindow = tivra::Ref<GameWindow>(ui->Game());
        }
    }
}

void Game::OnStart() {
    TakeWindow();
}

void Game::Play(std::function<void()> onGameStart) {
    TakeWindow();
    OnGameStart = std::move(onGameStart);
    startRequest.Ask(this, &Game::OnStartRecordReady);
}

void Game::OnAssetsReady() {
    if (_gameController || !HasWorld()) {
        return;
    }
    LexitileProtoWorld& w = ProtoWorld();
    const int d = w.DataConfig().DictionaryIndex.Get();
    // A list that can't be read is read again at the start record, whose error the host is told.
    try {
        // An index other than 0 or 1 loads no list here; the start record decides later.
        if ((d == 0 || d == 1) && size_t(d) < _dictionaries.size()) {
            wordDB = std::make_unique<WordDB>(tivra::Bundles::Get(_dictionaries[size_t(d)]), d, w.DictionaryDigest(d));
        }
        gameDB = std::make_unique<GameDB>(tivra::Bundles::Get(_diceSettings));
    } catch (const std::exception&) {
        // Both are dropped together, so a failure in the second read doesn't leave half a load
        // behind.
        wordDB.reset();
        gameDB.reset();
    }
}

void Game::OnStartRecordReady(const tivra::Value& startRecord) {
    if (_gameController) {
        return;
    }
    auto sdk = Tivra3Prime::Instance();
    try {
        LexitileProtoWorld& w = ProtoWorld();
        DataLockerConfig& config = w.DataConfig();
        config.OverrideStartRecordDefaults(startRecord);
        w.LoadSeedCollections();
        // The check needs both the start record's overrides and the loaded seed collections, so it
        // comes after them and before anything is built from the settings.
        if (const std::string error = config.ConfigError(w.seeds); !error.empty()) {
            throw std::invalid_argument(error);
        }
        if (config.LocalSeeds.Get() == 1) {
            Tivra3PrimeCommon::StartSeed(startRecord);
        }
        const int d = config.Dictionary();
        // The cast also catches negatives: -1 becomes a huge unsigned number and fails the same
        // test.
        if (size_t(d) >= _dictionaries.size()) {
            throw std::logic_error("the letter grid has no word list " + std::to_string(d));
        }
        // A list read during loading is kept if its index matches. If 0 was loaded and the start
        // record asks for 1, the list is replaced before the model is made.
        if (!wordDB || wordDB->Index() != d) {
            wordDB = std::make_unique<WordDB>(tivra::Bundles::Get(_dictionaries[size_t(d)]), d, w.DictionaryDigest(d));
        }
        if (!gameDB) {
            gameDB = std::make_unique<GameDB>(tivra::Bundles::Get(_diceSettings));
        }
        model = std::make_unique<GameModel>(*gameDB, *wordDB, config);
        GameWindow* window = _gameWindow.TryGet();
        if (!window) {
            throw std::logic_error("the letter grid has no game window");
        }
        _gameController = std::make_unique<GameController>(*model, *window, w);
        if (OnGameStart) {
            OnGameStart();
        }
        _gameController->StartGame();
    } catch (const std::exception& error) {
        tivra::Log::Error(std::string("Letter grid: ") + error.what());
        // Dropping the controller makes Started() false again, even when the failure came from
        // StartGame, after the controller was made.
        _gameController.reset();
        if (sdk) {
            sdk->OnError(error.what(), false);
        }
    }
}

void Game::OnDestroy() {
    // The controller goes first because it holds a reference to the model.
    _gameController.reset();
    model.reset();
    LexitileProtoComp::OnDestroy();
}

}  // namespace Tivra3PrimeLexitileJumblex
