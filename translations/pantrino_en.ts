<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>FrmMain</name>
    <message>
        <source>再生</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>演奏状況</source>
        <translation>Music playing</translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <source>遊び方</source>
        <translation>How to Play</translation>
    </message>
    <message>
        <source>音楽</source>
        <translation>Music</translation>
    </message>
    <message>
        <source>バージョン情報</source>
        <translation>About Pantrino</translation>
    </message>
    <message>
        <source>Pantrino %1
交易路の食料品店を営むゲーム

ライセンス：MIT License
Copyright (c) 2026 The Pantrino developers

保存ファイル：%2（全角文字の名前）
場所：%3</source>
        <translation>Pantrino %1
Keep a provisions shop on a trade road

Licence: MIT License
Copyright (c) 2026 The Pantrino developers

Save file: %2 (a name in full-width letters)
Where: %3</translation>
    </message>
    <message>
        <source>帳簿</source>
        <translation>Ledger</translation>
    </message>
    <message>
        <source>交易路の食料品店を一日ずつ営みます。その日の注文を出したら「ターン終了」で一日を終えます。

■ 注文
・看板塗装／清掃／悪霊退治（各５００G）：看板の塗装、店の清潔さを元に戻し、悪霊を追い払います。
・仕入れる：数を決めて品物を買います（一品５G、輸送費５００G）。
・保存：今の店を保存します。次から「続きから」で続けられます。
・ゲーム終了：ゲームを終えます。保存していない変更があれば確かめます。
・帳簿（メニューまたは L）：毎日の資金、品数、売数、支出と出来事、店の状態、最高記録を見られます。

■ 一日の終わり
毎日５０G かかり、店は少しずつ傷みます。手入れを怠ると怪物が出て、お金がかかります。品物は店の手入れと人気に応じて売れます。品切れにしないように仕入れましょう。

■ 物語
家宝の剣があるうちは品物が売れにくく、資金がなくなると商人が剣を無理やり買い取っていきます。資金が５００００G を超えると「家宝を買う」で剣を買い戻せます。
剣を売った後、四日目からは意見箱が現れ、客の声が聞こえます。欲しい味を教えてくれたら「特殊仕入れ」でその味を仕入れましょう。

■ キー
Tab：次のボタンへ&#x3000;Space／Enter：押す&#x3000;M：音楽を止める／戻す&#x3000;L：帳簿
F1：遊び方&#x3000;メニューキー／Shift+F10：メニュー（右クリックでも開きます）
Ctrl++／Ctrl+−／Ctrl+0：拡大／縮小／元の大きさ</source>
        <translation>You run a provisions shop on a trade road, one day at a time. Give the day&apos;s orders, then press &quot;End Turn&quot; to end the day.

■ Orders
- Paint Sign / Clean / Exorcise (500 G each): bring back the signboard&apos;s paint and the shop&apos;s cleanliness, and drive out evil spirits.
- Stock Up: buy as many goods as you choose (5 G a piece, 500 G carriage).
- Save: save the shop as it is now. Next time, pick up where you left off with &quot;Continue&quot;.
- Quit Game: end the game. If you have changes you haven&apos;t saved, you are asked first.
- Ledger (in the menu, or L): each day&apos;s funds, stock, sales, spending and events, the shop&apos;s condition, and the best records.

■ The day&apos;s end
Each day costs 50 G, and the shop wears down little by little. Let it go and monsters turn up, and they cost money. Goods sell by how well the shop is kept and how popular it is. Don&apos;t let the stock run out.

■ The story
While the heirloom sword hangs in the shop, goods sell poorly, and when the money runs out a merchant takes the sword off you by force. Once your funds pass 50000 G, &quot;Buy Heirloom&quot; buys it back.
After the sword is gone, an opinion box turns up from day 4 and you hear what customers say. When one tells you which flavour is wanted, buy it with &quot;Special Stock&quot;.

■ Keys
Tab: next button    Space/Enter: press    M: music off/on    L: ledger
F1: How to Play    Menu key/Shift+F10: menu (a right-click opens it too)
Ctrl++/Ctrl+−/Ctrl+0: zoom in/zoom out/actual size</translation>
    </message>
    <message>
        <source>表示</source>
        <translation>View</translation>
    </message>
</context>
<context>
    <name>Layout</name>
    <message>
        <source>ゲーム終了</source>
        <translation>Quit Game</translation>
    </message>
    <message>
        <source>家宝を買う</source>
        <translation>Buy Heirloom</translation>
    </message>
    <message>
        <source>特殊仕入れ</source>
        <translation>Special Stock</translation>
    </message>
    <message>
        <source>仕入れる</source>
        <translation>Stock Up</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>ターン終了</source>
        <translation>End Turn</translation>
    </message>
    <message>
        <source>悪霊退治</source>
        <translation>Exorcise</translation>
    </message>
    <message>
        <source>清掃</source>
        <translation>Clean</translation>
    </message>
    <message>
        <source>看板塗装</source>
        <translation>Paint Sign</translation>
    </message>
    <message>
        <source>壊された看板</source>
        <translation>A smashed signboard</translation>
    </message>
    <message>
        <source>汚れの怪物</source>
        <translation>A dirt monster</translation>
    </message>
    <message>
        <source>悪霊の怪物</source>
        <translation>A spirit monster</translation>
    </message>
    <message>
        <source>幽霊に向かって飛ぶ矢</source>
        <translation>An arrow flying at a ghost</translation>
    </message>
    <message>
        <source>演奏状況</source>
        <translation>Music playing</translation>
    </message>
    <message>
        <source>品数</source>
        <translation>Stock</translation>
    </message>
    <message>
        <source>家宝の剣</source>
        <translation>The heirloom sword</translation>
    </message>
    <message>
        <source>仕入れた品物</source>
        <translation>Goods just stocked</translation>
    </message>
    <message>
        <source>意見箱</source>
        <translation>Opinion box</translation>
    </message>
    <message>
        <source>特殊仕入れの品物</source>
        <translation>Special goods</translation>
    </message>
    <message>
        <source>板張りの床のモップ</source>
        <translation>A mop on a plank floor</translation>
    </message>
    <message>
        <source>塗りたての看板</source>
        <translation>A freshly painted signboard</translation>
    </message>
    <message>
        <source>売数</source>
        <translation>Sold</translation>
    </message>
    <message>
        <source>資金</source>
        <translation>Gold</translation>
    </message>
    <message>
        <source>日数</source>
        <translation>Day</translation>
    </message>
    <message>
        <source>難しい</source>
        <translation>Hard</translation>
    </message>
    <message>
        <source>簡単</source>
        <translation>Easy</translation>
    </message>
    <message>
        <source>初期</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>裏技</source>
        <translation>Cheats</translation>
    </message>
    <message>
        <source>続きから</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>始めから</source>
        <translation>New Game</translation>
    </message>
    <message>
        <source>難易度</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>六色の味の箱が並ぶ棚</source>
        <translation>Shelves of boxes in six flavours</translation>
    </message>
    <message>
        <source>タイトル</source>
        <translation>Title</translation>
    </message>
</context>
<context>
    <name>Ledger</name>
    <message>
        <source>簡単</source>
        <translation>Easy</translation>
    </message>
    <message>
        <source>難しい</source>
        <translation>Hard</translation>
    </message>
    <message>
        <source>初期</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>家宝を取り戻した。始めからの日数が帳簿にないので、記録にはなりません</source>
        <translation>You got the heirloom back. The ledger doesn&apos;t go back to the start of the game, so it doesn&apos;t count as a record</translation>
    </message>
    <message>
        <source>始めから%1日で家宝を取り戻した。裏技を使ったので、記録にはなりません</source>
        <translation>You got the heirloom back %1 days after starting. A cheat was used, so it doesn&apos;t count as a record</translation>
    </message>
    <message>
        <source>始めから%1日で家宝を取り戻した。%2の最高記録です（これまで%3日）</source>
        <translation>You got the heirloom back %1 days after starting: a new record for %2 (it was %3 days)</translation>
    </message>
    <message>
        <source>始めから%1日で家宝を取り戻した。%2の最高記録です</source>
        <translation>You got the heirloom back %1 days after starting: a new record for %2</translation>
    </message>
    <message>
        <source>始めから%1日で家宝を取り戻した。%2の最高記録は%3日</source>
        <translation>You got the heirloom back %1 days after starting. The record for %2 is %3 days</translation>
    </message>
    <message>
        <source>資金と売数の推移</source>
        <translation>Funds and goods sold, day by day</translation>
    </message>
    <message>
        <source>まだ一日も終えていません</source>
        <translation>No day has ended yet</translation>
    </message>
    <message>
        <source>%1日：資金 最低 %2 G、最高 %3 G、売数 最高 %4</source>
        <translation>%1 days: funds lowest %2 G, highest %3 G; most sold %4</translation>
    </message>
    <message>
        <source>資金（最低 %1 G、最高 %2 G）</source>
        <translation>Funds (lowest %1 G, highest %2 G)</translation>
    </message>
    <message>
        <source>売数（最高 %1）</source>
        <translation>Sold (most %1)</translation>
    </message>
    <message>
        <source>&#x3000;／&#x3000;</source>
        <translation> / </translation>
    </message>
    <message>
        <source>通算</source>
        <translation>Days in all</translation>
    </message>
    <message>
        <source>日数</source>
        <translation>Day</translation>
    </message>
    <message>
        <source>資金</source>
        <translation>Funds</translation>
    </message>
    <message>
        <source>品数</source>
        <translation>Stock</translation>
    </message>
    <message>
        <source>売数</source>
        <translation>Sold</translation>
    </message>
    <message>
        <source>支出</source>
        <translation>Spent</translation>
    </message>
    <message>
        <source>出来事</source>
        <translation>Events</translation>
    </message>
    <message>
        <source>看板</source>
        <translation>Signboard</translation>
    </message>
    <message>
        <source>清掃</source>
        <translation>Cleanliness</translation>
    </message>
    <message>
        <source>悪霊</source>
        <translation>Spirits</translation>
    </message>
    <message>
        <source>帳簿 - Pantrino</source>
        <translation>Ledger - Pantrino</translation>
    </message>
    <message>
        <source>日ごとの帳簿</source>
        <translation>The ledger, day by day</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>%1 %2日</source>
        <translation>%1 %2 days</translation>
    </message>
    <message>
        <source>%1 なし</source>
        <translation>%1 none</translation>
    </message>
    <message>
        <source>最高記録（始めから家宝を取り戻すまで）：%1</source>
        <translation>Best records (from a new game to the heirloom back): %1</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
</context>
<context>
    <name>QtDialogs</name>
    <message>
        <source>保存して終了</source>
        <translation>Save and Quit</translation>
    </message>
    <message>
        <source>保存せずに終了</source>
        <translation>Quit without Saving</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>Rules</name>
    <message>
        <source>保存データがありません</source>
        <translation>There is no saved game.</translation>
    </message>
    <message>
        <source>保存データが壊れています</source>
        <translation>The saved game is damaged.</translation>
    </message>
    <message>
        <source>保存しますか(保存ファイル名ｋｕｒ)</source>
        <translation>Save the game? (save file ｋｕｒ)</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>保存できませんでした</source>
        <translation>The game could not be saved.</translation>
    </message>
    <message>
        <source>とりあえず商品をもっとちゃんと仕入れようよ</source>
        <translation>Come on, stock some proper goods for once.</translation>
    </message>
    <message>
        <source>何も買う物がなくてどうする</source>
        <translation>There&apos;s nothing to buy! What kind of shop is this?</translation>
    </message>
    <message>
        <source>食品を扱っているんだからもっときれいにした方がいいよ</source>
        <translation>You sell food, you know. You ought to keep the place cleaner.</translation>
    </message>
    <message>
        <source>なんか、清潔感がないから買わないにしよ・・・</source>
        <translation>Hmm, it doesn&apos;t feel clean in here. Think I&apos;ll pass...</translation>
    </message>
    <message>
        <source>汚れが結構目立つんですけど・・・・</source>
        <translation>The dirt really shows, you know....</translation>
    </message>
    <message>
        <source>冒険者としての直感でここの食品は危険だ</source>
        <translation>My adventurer&apos;s gut says the food here is dangerous.</translation>
    </message>
    <message>
        <source>ここの店目立たない気がする</source>
        <translation>This shop is kind of easy to miss.</translation>
    </message>
    <message>
        <source>もっと目立つ看板にしろ、わかりずらいぞ</source>
        <translation>Get a sign people can see! This place is hard to find!</translation>
    </message>
    <message>
        <source>看板をもっと濃くしてほしいな</source>
        <translation>I wish the sign&apos;s paint were a bit bolder.</translation>
    </message>
    <message>
        <source>そうだねーーー、店の内装は結構いい感じなんだよ、茶色を基調にしていて、まあ、茶色が好きだってわけじゃないけど、そうだね、やっぱり看板だよ、大きいんだけどね、ほら、色だよ、ペンキとかでさもっとこく塗ったほうがいいいと個人的には思うんだよね、目立たないとせっかく良い品揃えや清潔さでもお客さんが気がつかなくて入ってもらえないかもしれないよ。どっちかって言うと常連さんより旅人、冒険者が多く来てるみたいだし・・・・・・・</source>
        <translation>Weeeell, the inside of the shop is pretty nice, you know, all done in browns, and, well, it&apos;s not that I like brown or anything, but, yeah, it&apos;s the sign, really. It&apos;s big enough, sure, but look, it&apos;s the colour. Personally I think you should give it a good thick coat of paint or something. If the shop doesn&apos;t stand out, customers might never notice it or come in, and all those nice goods and that clean floor go to waste. And it looks like you get more travellers and adventurers than regulars, if you ask me.......</translation>
    </message>
    <message>
        <source>おお、すごいなー、どこがすごいかっていうと、あれ、ほら、そう、看板、いやーすばらしい色だよほんと、目立っているし、わかりやすいよすごく、</source>
        <translation>Whoa, amazing! What&apos;s amazing, you ask? That, there, yes, the sign! What a wonderful colour, honestly. It stands out, and it&apos;s so easy to spot,</translation>
    </message>
    <message>
        <source>悪霊の気配がする、危険だ</source>
        <translation>I can sense evil spirits. It&apos;s dangerous here.</translation>
    </message>
    <message>
        <source>モンスターがいるようで落ち着かない</source>
        <translation>Feels like there&apos;s a monster about. I can&apos;t relax.</translation>
    </message>
    <message>
        <source>悪霊がうろうろしているようだ</source>
        <translation>Evil spirits seem to be wandering about.</translation>
    </message>
    <message>
        <source>不吉な感じがする、呪われそう・・・</source>
        <translation>Something feels ominous. I might get cursed...</translation>
    </message>
    <message>
        <source>コーヒー味のやつが人気らしいぞ</source>
        <translation>I hear the coffee-flavoured stuff is popular.</translation>
    </message>
    <message>
        <source>薬草味のが人気らしいぞ</source>
        <translation>Word is, herb flavour&apos;s popular.</translation>
    </message>
    <message>
        <source>人気のさわやか味がほしいな</source>
        <translation>I&apos;d love some of that popular refreshing flavour.</translation>
    </message>
    <message>
        <source>唐辛子味が人気なんだって</source>
        <translation>Chilli flavour&apos;s all the rage, apparently.</translation>
    </message>
    <message>
        <source>チーズ味ないのか、残念だ</source>
        <translation>No cheese flavour? What a shame.</translation>
    </message>
    <message>
        <source>店の汚れがモンスター化した！！（－１０００G）</source>
        <translation>The shop&apos;s dirt turned into a monster!! (-1000 G)</translation>
    </message>
    <message>
        <source>看板がいつの間にか壊れていた・・・。（－１０００G）</source>
        <translation>Somehow the signboard got smashed.... (-1000 G)</translation>
    </message>
    <message>
        <source>店にいた悪霊がモンスターを連れてきた！！（－１０００G）</source>
        <translation>The evil spirits in the shop brought a monster along!! (-1000 G)</translation>
    </message>
    <message>
        <source>品揃えが悪いことで評判が一気に悪くなった</source>
        <translation>Empty shelves! The shop&apos;s reputation took a nosedive.</translation>
    </message>
    <message>
        <source>ゲーム終了</source>
        <translation>Quit Game</translation>
    </message>
    <message>
        <source>珈琲味の間違えだと思います。</source>
        <translation>I think you mean coffee.</translation>
    </message>
    <message>
        <source>異常なほど高く売れた。</source>
        <translation>It sold for an absurd price.</translation>
    </message>
    <message>
        <source>異常なほど人気が出た。</source>
        <translation>It got absurdly popular.</translation>
    </message>
    <message>
        <source>売れなかった</source>
        <translation>It didn&apos;t sell.</translation>
    </message>
    <message>
        <source>人気が出て完売した</source>
        <translation>A hit! It sold out.</translation>
    </message>
    <message>
        <source>いくつ買いますか？（一品５G）（輸送費５００G）</source>
        <translation>How many will you buy? (5 G a piece) (500 G carriage)</translation>
    </message>
    <message>
        <source>仕入れ</source>
        <translation>Stocking</translation>
    </message>
    <message>
        <source>数字を入力してください</source>
        <translation>Please type a number.</translation>
    </message>
    <message>
        <source>マイナスの数は仕入れられない</source>
        <translation>You can&apos;t stock a negative number.</translation>
    </message>
    <message>
        <source>予算が足りそうにない</source>
        <translation>The budget won&apos;t stretch that far.</translation>
    </message>
    <message>
        <source>何味の商品を仕入れますか？（費用１０００G）</source>
        <translation>Which flavour of goods will you stock? (costs 1000 G)</translation>
    </message>
    <message>
        <source>味</source>
        <translation>flavour</translation>
    </message>
    <message>
        <source>乱暴な商人：金がなくて困っているようだな</source>
        <translation>Rough merchant: Looks like you&apos;re flat broke, eh?</translation>
    </message>
    <message>
        <source>乱暴な商人：このままでは店が続けられず困るだろう、困るだろ！困るよな！！</source>
        <translation>Rough merchant: Keep this up and you&apos;ll lose the shop. That&apos;d be bad, wouldn&apos;t it! Bad! Real bad!!</translation>
    </message>
    <message>
        <source>乱暴な商人：その家宝を売れば何とかなるぞ、嫌だとはいわせねえ、いえねえだろ</source>
        <translation>Rough merchant: Sell me that heirloom and you&apos;ll get by. Don&apos;t you dare say no. Can&apos;t say no, can ya?</translation>
    </message>
    <message>
        <source>遠くで商人が家宝を五万Gで売っているようだ、なんとしても取り返すんだ</source>
        <translation>Far away, the merchant seems to be selling the heirloom for 50000 G. Get it back, whatever it takes!</translation>
    </message>
    <message>
        <source>親切な商人：お客さんの意見や感想を聞けば良くなっていくと思うよ</source>
        <translation>Kind merchant: If you listen to what your customers think, I&apos;m sure things will get better.</translation>
    </message>
    <message>
        <source>意見箱を設置してみよう</source>
        <translation>Let&apos;s put up an opinion box.</translation>
    </message>
    <message>
        <source>もうもっています</source>
        <translation>You already have it.</translation>
    </message>
    <message>
        <source>親切な商人：もうあるような気がするけど</source>
        <translation>Kind merchant: I believe you have it already, my friend.</translation>
    </message>
    <message>
        <source>５００００G貯まっていない</source>
        <translation>You haven&apos;t saved up 50000 G yet.</translation>
    </message>
    <message>
        <source>乱暴な商人：おう、５００００G貯まったみたいだな</source>
        <translation>Rough merchant: Oi, looks like you scraped together 50000 G.</translation>
    </message>
    <message>
        <source>店も前より人気が出たって事だな、</source>
        <translation>Guess the shop&apos;s more popular than it was,</translation>
    </message>
    <message>
        <source>これでここを通るとき楽になるな、</source>
        <translation>that&apos;ll make passing through here easier,</translation>
    </message>
    <message>
        <source>ああ、剣ならここにある、２００００Gでいいぞ</source>
        <translation>yeah, the sword&apos;s right here. 20000 G and it&apos;s yours.</translation>
    </message>
    <message>
        <source>ありがとう</source>
        <translation>Thank you.</translation>
    </message>
    <message>
        <source>家宝の剣はキラキラと輝き店を守っている</source>
        <translation>The heirloom sword glitters and keeps the shop safe.</translation>
    </message>
    <message>
        <source>タイトル画面の下の方に裏技紹介があるらしいよ</source>
        <translation>They say there are cheats hidden down at the bottom of the title screen.</translation>
    </message>
    <message>
        <source>まだ何も入っていないようだ</source>
        <translation>Nothing in it yet, it seems.</translation>
    </message>
    <message>
        <source>あと、この難易度ではテストしていません</source>
        <translation>Also, this difficulty hasn&apos;t been tested.</translation>
    </message>
    <message>
        <source>桁外れにいい鯵味&#x3000;を仕入れると所持金が一気に増える、</source>
        <translation>Stock &quot;insanely good mackerel&quot; and your money shoots up,</translation>
    </message>
    <message>
        <source>桁外れに印象に残る鯵味&#x3000;を仕入れると人気度が一気に増える</source>
        <translation>stock &quot;unforgettable mackerel&quot; and your popularity shoots up.</translation>
    </message>
    <message>
        <source>この二つは特殊仕入れで仕入れられ保存できなくなる、使うときは少しずつ増やしていった方がいいと思う</source>
        <translation>Both are bought with Special Stock, and after that you can&apos;t save. If you use them, I&apos;d go up a little at a time.</translation>
    </message>
    <message>
        <source>また、クリアしたあとや、どうしてもできないときにしよう</source>
        <translation>And keep them for after you&apos;ve won, or for when you&apos;re really stuck.</translation>
    </message>
    <message>
        <source>今回は今までと内容を結構変えてみたけど、どうだったかな？（意外とまだ裏技しかみてない？）</source>
        <translation>We changed quite a lot this time. How did you like it? (Or have you only looked at the cheats so far?)</translation>
    </message>
    <message>
        <source>難易度を変更しました、ちなみに始めからでないと無効です</source>
        <translation>Difficulty changed. It only counts for a New Game, by the way.</translation>
    </message>
    <message>
        <source>これ以上濃くならない</source>
        <translation>The paint can&apos;t get any bolder.</translation>
    </message>
    <message>
        <source>ペンキを買う資金がありません（５００G）</source>
        <translation>Not enough money for paint (500 G).</translation>
    </message>
    <message>
        <source>汚れが見あたらない</source>
        <translation>There&apos;s no dirt to be found.</translation>
    </message>
    <message>
        <source>十分な資金がありません（５００G）</source>
        <translation>Not enough money (500 G).</translation>
    </message>
    <message>
        <source>悪霊の気配が全くしない</source>
        <translation>There&apos;s not a trace of evil spirits.</translation>
    </message>
    <message>
        <source>まだ保存していない変更があります。保存してから終了しますか？</source>
        <translation>You have changes you haven&apos;t saved. Save before you quit?</translation>
    </message>
    <message>
        <source>数は整数で入力してください</source>
        <translation>Please type a whole number.</translation>
    </message>
</context>
<context>
    <name>TypedAnswers</name>
    <message>
        <source>コーヒー味</source>
        <extracomment>The forms a player types for coffee flavour, split by |.</extracomment>
        <translation>coffee</translation>
    </message>
    <message>
        <source>薬草味</source>
        <extracomment>The forms a player types for herb flavour, split by |.</extracomment>
        <translation>herb|herbs|herbal</translation>
    </message>
    <message>
        <source>さわやか味</source>
        <extracomment>The forms a player types for refreshing flavour, split by |.</extracomment>
        <translation>refreshing</translation>
    </message>
    <message>
        <source>唐辛子味</source>
        <extracomment>The forms a player types for chilli flavour, split by |.</extracomment>
        <translation>chilli|chili|chile|chilli pepper|chili pepper</translation>
    </message>
    <message>
        <source>チーズ味</source>
        <extracomment>The forms a player types for cheese flavour, split by |.</extracomment>
        <translation>cheese</translation>
    </message>
    <message>
        <source>胡麻味</source>
        <extracomment>Sesame flavour, which the shop takes for a slip of the pen for coffee; split by |.</extracomment>
        <translation>sesame</translation>
    </message>
    <message>
        <source>桁外れにいい鯵味</source>
        <extracomment>The trick that squares the funds, as the title&apos;s tricks name it; split by |.</extracomment>
        <translation>insanely good mackerel</translation>
    </message>
    <message>
        <source>桁外れに印象に残る鯵味</source>
        <extracomment>The trick that raises popularity by 1000, as the title&apos;s tricks name it; split by |.</extracomment>
        <translation>unforgettable mackerel</translation>
    </message>
    <message>
        <source>味</source>
        <extracomment>The words for &quot;flavour&quot; a player may type before or after a name, split by |, longest first.</extracomment>
        <translation>flavoured|flavored|flavours|flavors|flavour|flavor</translation>
    </message>
</context>
<context>
    <name>Zoom</name>
    <message>
        <source>拡大</source>
        <translation>Zoom In</translation>
    </message>
    <message>
        <source>縮小</source>
        <translation>Zoom Out</translation>
    </message>
    <message>
        <source>元の大きさ</source>
        <translation>Actual Size</translation>
    </message>
</context>
</TS>
