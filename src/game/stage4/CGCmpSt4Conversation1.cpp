/*
 * Plays a two-sided conversation from a constant step table. Both faces enter first and are waited
 * for before any balloon opens, then the speakers alternate between balloons A and B. Face
 * patterns are switched just after a balloon is opened and before its page, so that the expression
 * fits the line. Near the end balloon B is left open while A opens, which lets both show a last
 * page before a single button press ends the talk.
 */
#include "game/stage4/CGCmpSt4Conversation1.h"

#include <iterator>
#include <new>

namespace {

using T = CGCmpTalkScene;

// The friend, her machine repaired, joins the pursuit; her face changes with her mood.
constexpr T::CStep kSteps[] = {
    T::Begin(),
    T::EnterFace(T::FACE_B, T::FACE_TELIRA_R, T::FROM_RIGHT | T::X_FROM_EDGE, 255, 93),
    T::EnterFace(T::FACE_A, T::FACE_KORUNE, 0, 0, 128),
    T::WaitFace(T::FACE_B),
    T::WaitFace(T::FACE_A),
    T::Open(T::BALLOON_B),
    T::WaitBalloon(T::BALLOON_B),
    T::Page(T::BALLOON_B, "待ちなさい、コルネ！", "また先に行くなんて、", "ずるいじゃない。"),
    T::Button(),
    T::Page(T::BALLOON_B, "ヴォルマーはこの街の", "向こうへ逃げたわ。", "昼から夜にかけて、",
            "三度は迎え撃ってくるはず。"),
    T::Button(T::CLOSE_B),
    T::Open(T::BALLOON_A),
    T::WaitBalloon(T::BALLOON_A),
    T::Page(T::BALLOON_A, "テリラ！ 修理は終わったの？", "来てくれて助かったよ。", "ひとりじゃ心細かったんだ。"),
    T::Button(T::CLOSE_A),
    T::Open(T::BALLOON_B),
    T::FacePattern(T::FACE_B, T::FACE_TELIRA),
    T::WaitBalloon(T::BALLOON_B),
    T::Page(T::BALLOON_B, "……そういうことは、", "もっと早く言いなさい。", "一緒に行くに決まってるでしょ。"),
    T::Button(),
    T::Page(T::BALLOON_B, "前の戦いで、", "ヴォルマーの癖は覚えたわ。", "今度は逃がさない。"),
    T::Button(T::CLOSE_B),
    T::Open(T::BALLOON_A),
    T::WaitBalloon(T::BALLOON_A),
    T::Page(T::BALLOON_A, "うん、頼りにしてる。", "テリラがいると、", "なんだか負ける気がしないよ。",
            "……ちょっとだけね。"),
    T::Button(),
    T::Page(T::BALLOON_A, "わたしの腕前、", "しっかり見ててね。", "置いていかれないでよ？"),
    T::Button(T::CLOSE_A),
    T::Open(T::BALLOON_B),
    T::FacePattern(T::FACE_B, T::FACE_TELIRA_R),
    T::BalloonPattern(T::BALLOON_B, T::PATTERN_N_FLASH),
    T::WaitBalloon(T::BALLOON_B),
    T::Page(T::BALLOON_B, "な、なによそれ！", "置いていかれるのは", "あなたの方よ！"),
    T::Button(),
    T::BalloonPattern(T::BALLOON_B, T::PATTERN_N_NORMAL),
    T::Page(T::BALLOON_B, "修理したてのこの子、", "前よりずっと速いんだから。", "泣いても知らないわよ。"),
    T::Button(T::CLOSE_B),
    T::Open(T::BALLOON_A),
    T::WaitBalloon(T::BALLOON_A),
    T::Page(T::BALLOON_A, "望むところだよ。", "この街を抜けて、", "ヴォルマーに追いつこう。"),
    T::Button(T::CLOSE_A),
    T::Open(T::BALLOON_B),
    T::FacePattern(T::FACE_B, T::FACE_TELIRA),
    T::WaitBalloon(T::BALLOON_B),
    T::Page(T::BALLOON_B, "……ええ。", "でも、まずは目の前の敵。", "夕暮れのうちに、", "片付けるわよ。"),
    T::Button(),
    T::Open(T::BALLOON_A),
    T::WaitBalloon(T::BALLOON_A),
    T::Page(T::BALLOON_A, "うん。", "全力でいくよ。", "テリラ！"),
    T::Button(),
    T::Page(T::BALLOON_B, "ふふっ、", "いくわよ！"),
    T::Page(T::BALLOON_A, "行こう！"),
    T::Button(),
    T::Leave(),
    T::End(),
};

// The third balloon kind is null because no step here uses balloon C; a step that opens it would
// need a kind in that place first. The flashing pattern of balloon B is set back to normal by
// hand, as the balloon stays open for the following page.
const T::CScript kScript = {{&T::KIND_UPPER, &T::KIND_RIGHT_FAR, nullptr}, kSteps, static_cast<int>(std::size(kSteps))};

}  // namespace

// Every scene of this class shares the one constant script, so a scene must not expect to change
// it.
CGCmpSt4Conversation1::CGCmpSt4Conversation1() : CGCmpTalkScene(&kScript) {}

CGCmpSt4Conversation1::~CGCmpSt4Conversation1() = default;

int CGCmpSt4Conversation1::Start(CGStage* pStage) {
  // The allocation does not throw, so StartScene may be given null and reports that as 0.
  return StartScene(new (std::nothrow) CGCmpSt4Conversation1(), pStage, "CGCmpSt4Conversation1");
}
