/*
 * Plays the mid-boss talk of stage 1 as a fixed table of steps that the base scene runs for two
 * faces and two balloons. The friend enters with one face pattern and changes to another partway,
 * so the stage has to load both. Near the end balloon B is deliberately not closed when A opens,
 * because the closing exchange writes a page into each and puts a single button step after the
 * pair.
 */
#include "game/stage1/CGCmpSt1Conversation2.h"

#include <iterator>
#include <new>

namespace {

using T = CGCmpTalkScene;

// The heroine's friend catches up at the mid-boss, cross with her first; on the last page both
// speak at once.
constexpr T::CStep kSteps[] = {
    T::Begin(),
    T::EnterFace(T::FACE_B, T::FACE_TELIRA_R, T::FROM_RIGHT | T::X_FROM_EDGE, 255, 93),
    T::EnterFace(T::FACE_A, T::FACE_KORUNE, 0, 0, 128),
    T::WaitFace(T::FACE_B),
    T::WaitFace(T::FACE_A),
    T::Open(T::BALLOON_B),
    T::WaitBalloon(T::BALLOON_B),
    T::Page(T::BALLOON_B, "コルネ！ ひとりで飛び出すなんて！", "警告したのはわたしなのに、",
            "置いていくなんてひどいわ。"),
    T::Button(T::CLOSE_B),
    T::Open(T::BALLOON_A),
    T::WaitBalloon(T::BALLOON_A),
    T::Page(T::BALLOON_A, "テリラ！ 来てくれたんだ。", "だって、急がないと", "学園が危なかったから。"),
    T::Button(T::CLOSE_A),
    T::Open(T::BALLOON_B),
    T::WaitBalloon(T::BALLOON_B),
    T::Page(T::BALLOON_B, "言い訳は後で聞くわ。", "それより前を見て。", "大きいのが来る。"),
    T::Button(),
    T::Page(T::BALLOON_B, "あれは群れの見張り役よ。", "装甲が厚いから、", "正面からは撃たないで。"),
    T::Button(T::CLOSE_B),
    T::Open(T::BALLOON_A),
    T::Page(T::BALLOON_A, "じゃあ、どうすれば……。", "横から回り込む？"),
    T::WaitBalloon(T::BALLOON_A),
    T::Button(),
    T::Page(T::BALLOON_A, "わかった、やってみる。", "テリラは後ろから", "動きを見ててくれる？"),
    T::Button(T::CLOSE_A),
    T::Open(T::BALLOON_B),
    T::BalloonPattern(T::BALLOON_B, T::PATTERN_N_FLASH),
    T::WaitBalloon(T::BALLOON_B),
    T::Page(T::BALLOON_B, "当たり前でしょ！", "わたしを誰だと", "思ってるの！"),
    T::Button(),
    T::BalloonPattern(T::BALLOON_B, T::PATTERN_N_NORMAL),
    T::FacePattern(T::FACE_B, T::FACE_TELIRA),
    T::Page(T::BALLOON_B, "……でも、気をつけて。", "あなたが落ちたら、", "わたしが困るんだから。"),
    T::Button(T::CLOSE_B),
    T::Open(T::BALLOON_A),
    T::WaitBalloon(T::BALLOON_A),
    T::Page(T::BALLOON_A, "うん、ありがとう。", "テリラがいてくれると、", "すごく心強いよ。"),
    T::Button(),
    T::Page(T::BALLOON_A, "絶対に落ちないから、", "ちゃんと見ててね。"),
    T::Button(T::CLOSE_A),
    T::Open(T::BALLOON_B),
    T::WaitBalloon(T::BALLOON_B),
    T::Page(T::BALLOON_B, "……ふん。", "調子がいいんだから。", "さあ、来るわよ！"),
    T::Button(),
    T::Open(T::BALLOON_A),
    T::WaitBalloon(T::BALLOON_A),
    T::Page(T::BALLOON_A, "行くよ、テリラ！", "ふたりで止めよう。", "全力で！"),
    T::Button(),
    T::Page(T::BALLOON_B, "ええ！"),
    T::Page(T::BALLOON_A, "行こう！"),
    T::Button(),
    T::Leave(),
    T::End(),
};

// The third balloon slot is null, which fits a script that names just BALLOON_A and BALLOON_B; a
// step for BALLOON_C would need a kind here first. Script and steps have static storage, so the
// pointer given to the base constructor outlives the scene.
const T::CScript kScript = {{&T::KIND_UPPER, &T::KIND_RIGHT_FAR, nullptr}, kSteps, static_cast<int>(std::size(kSteps))};

}  // namespace

CGCmpSt1Conversation2::CGCmpSt1Conversation2() : CGCmpTalkScene(&kScript) {}

CGCmpSt1Conversation2::~CGCmpSt1Conversation2() = default;

// CGStage1 does not look at the result. Its following event step holds just while
// CGCmpTalkScene::IsTalking is true, so a scene that could not be made lets the script pass
// straight on.
int CGCmpSt1Conversation2::Start(CGStage* pStage) {
  return StartScene(new (std::nothrow) CGCmpSt1Conversation2(), pStage, "CGCmpSt1Conversation2");
}
