<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>AdWebDlg</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>続行</translation>
    </message>
</context>
<context>
    <name>CategoriesBtnWgt</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>ConvertWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>リセット</translation>
    </message>
    <message>
        <source>Change...</source>
        <translation>変更...</translation>
    </message>
    <message>
        <source>Conversion Completed</source>
        <translation>変換完了</translation>
    </message>
    <message>
        <source>Turn Off Computer</source>
        <translation>コンピューターの電源を切る</translation>
    </message>
</context>
<context>
    <name>CutFollower</name>
    <message>
        <source>A segment cannot be empty: its end must come after its start. The segment keeps its previous times.</source>
        <translation>セグメントを空にすることはできません。終了は開始より後にする必要があります。セグメントは以前の時間のままです。</translation>
    </message>
</context>
<context>
    <name>DesktopOpener</name>
    <message>
        <source>The folder could not be opened:
%1
No file manager seems to be set up on this computer.</source>
        <translation>フォルダーを開けませんでした:
%1
このコンピューターにはファイルマネージャーが設定されていないようです。</translation>
    </message>
    <message>
        <source>The address could not be opened:
%1
No web browser seems to be set up on this computer; you can enter the address in a browser yourself.</source>
        <translation>アドレスを開けませんでした:
%1
このコンピューターにはウェブブラウザーが設定されていないようです。ブラウザーにアドレスを直接入力してください。</translation>
    </message>
</context>
<context>
    <name>FormatItem</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>name</source>
        <translation>name</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>設定</translation>
    </message>
</context>
<context>
    <name>FormatItemWidget</name>
    <message>
        <source>ScrollArea</source>
        <translation>ScrollArea</translation>
    </message>
</context>
<context>
    <name>FormatNames</name>
    <message>
        <source>General Video</source>
        <translation>一般動画</translation>
    </message>
    <message>
        <source>HD Video</source>
        <translation>HD動画</translation>
    </message>
    <message>
        <source>Web Video</source>
        <translation>Web動画</translation>
    </message>
    <message>
        <source>Devices</source>
        <translation>デバイス</translation>
    </message>
    <message>
        <source>General Audio</source>
        <translation>一般音声</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>スマートフォン</translation>
    </message>
    <message>
        <source>Tablet</source>
        <translation>タブレット</translation>
    </message>
    <message>
        <source>TV</source>
        <translation>テレビ</translation>
    </message>
    <message>
        <source>Basic Phone</source>
        <translation>携帯電話</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>オリジナル</translation>
    </message>
</context>
<context>
    <name>FormatWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Preset:</source>
        <translation>プリセット:</translation>
    </message>
    <message>
        <source>Encoding mode - Customize file format, quality and codec (Slow)</source>
        <translation>エンコードモード - ファイル形式、画質、コーデックを指定 (低速)</translation>
    </message>
    <message>
        <source>High - Speed mode - Fast and Lossless (Recommended)</source>
        <translation>高速モード - 高速かつロスレス (推奨)</translation>
    </message>
    <message>
        <source>show</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>hide</source>
        <translation>非表示</translation>
    </message>
</context>
<context>
    <name>GeneralWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Automatic updates</source>
        <translation>自動アップデート</translation>
    </message>
    <message>
        <source>Automatically update to the newest version</source>
        <translation>最新バージョンに自動でアップデートする</translation>
    </message>
    <message>
        <source>Close automatic updates</source>
        <translation>自動アップデートをオフにする</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Minimize to Tray</source>
        <translation>トレイに最小化</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>言語</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>MainWindow</source>
        <translation>MainWindow</translation>
    </message>
    <message>
        <source>==</source>
        <translation>==</translation>
    </message>
    <message>
        <source>口</source>
        <translation>口</translation>
    </message>
    <message>
        <source>口。</source>
        <translation>口。</translation>
    </message>
    <message>
        <source>--</source>
        <translation>--</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
</context>
<context>
    <name>PackNames</name>
    <message>
        <source>None</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>Bass Boost</source>
        <translation>低音強調</translation>
    </message>
    <message>
        <source>Treble Boost</source>
        <translation>高音強調</translation>
    </message>
    <message>
        <source>Voice</source>
        <translation>ボイス</translation>
    </message>
    <message>
        <source>Warm</source>
        <translation>ウォーム</translation>
    </message>
    <message>
        <source>High Pitch</source>
        <translation>ピッチ上げ</translation>
    </message>
    <message>
        <source>Low Pitch</source>
        <translation>ピッチ下げ</translation>
    </message>
    <message>
        <source>Snow</source>
        <translation>雪</translation>
    </message>
    <message>
        <source>Glitter</source>
        <translation>きらめき</translation>
    </message>
    <message>
        <source>Light Leak</source>
        <translation>光漏れ</translation>
    </message>
    <message>
        <source>Bokeh</source>
        <translation>ボケ</translation>
    </message>
    <message>
        <source>Classic</source>
        <translation>クラシック</translation>
    </message>
    <message>
        <source>Film</source>
        <translation>フィルム</translation>
    </message>
    <message>
        <source>Vignette</source>
        <translation>ビネット</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>プリント</translation>
    </message>
</context>
<context>
    <name>PickedPicture</name>
    <message>
        <source>The picture &quot;%1&quot; cannot be opened. Choose another file.</source>
        <translation>画像「%1」を開けません。別のファイルを選択してください。</translation>
    </message>
    <message>
        <source>Watermark</source>
        <translation>透かし</translation>
    </message>
</context>
<context>
    <name>PickedSound</name>
    <message>
        <source>The file &quot;%1&quot; has no sound that can be used. Choose another file.</source>
        <translation>ファイル「%1」には使用できる音声がありません。別のファイルを選択してください。</translation>
    </message>
    <message>
        <source>Background Music</source>
        <translation>BGM</translation>
    </message>
</context>
<context>
    <name>QAboutDlg</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>バージョン</translation>
    </message>
    <message>
        <source>Visit:</source>
        <translation>Webサイト:</translation>
    </message>
    <message>
        <source>Copyright</source>
        <translation>著作権</translation>
    </message>
</context>
<context>
    <name>QAdjustOperationForm</name>
    <message>
        <source>Rotion:</source>
        <translation>回転:</translation>
    </message>
    <message>
        <source>CropArea Size:</source>
        <translation>切り抜きサイズ:</translation>
    </message>
    <message>
        <source>Original Size:</source>
        <translation>元のサイズ:</translation>
    </message>
    <message>
        <source>Aspect Ratio:</source>
        <translation>アスペクト比:</translation>
    </message>
</context>
<context>
    <name>QAudioOperationForm</name>
    <message>
        <source>Track:</source>
        <translation>トラック:</translation>
    </message>
    <message>
        <source>Volume:</source>
        <translation>音量:</translation>
    </message>
    <message>
        <source>File:</source>
        <translation>ファイル:</translation>
    </message>
    <message>
        <source>Repeat</source>
        <translation>繰り返し</translation>
    </message>
    <message>
        <source>Weight:</source>
        <translation>比率:</translation>
    </message>
    <message>
        <source>Sound effects:</source>
        <translation>サウンド効果:</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>ファイルを開く</translation>
    </message>
    <message>
        <source>No Audio</source>
        <translation>音声なし</translation>
    </message>
    <message>
        <source>All Audio</source>
        <translation>すべての音声</translation>
    </message>
    <message>
        <source>Open Audio File</source>
        <translation>オーディオファイルを開く</translation>
    </message>
    <message>
        <source>Audio files (*.wav *.mp3 *.aac *.m4a *.wma *.ogg *.ape *.flac *.WAV *.MP3 *.AAC *.M4A *.WMA *.OGG *.APE *.FLAC);;Video files (*.avi *.mp4 *.mov *.3gp *.flv *.mkv *.rmvb *.wmv *.mpg *.mpeg *.ts *.trp *.AVI *.MP4 *.MOV *.3GP *.FLV *.MKV *.RMVB *.WMV *.MPG *.MPEG *.TS *.TRP);;All files (*)</source>
        <translation>オーディオファイル (*.wav *.mp3 *.aac *.m4a *.wma *.ogg *.ape *.flac *.WAV *.MP3 *.AAC *.M4A *.WMA *.OGG *.APE *.FLAC);;ビデオファイル (*.avi *.mp4 *.mov *.3gp *.flv *.mkv *.rmvb *.wmv *.mpg *.mpeg *.ts *.trp *.AVI *.MP4 *.MOV *.3GP *.FLV *.MKV *.RMVB *.WMV *.MPG *.MPEG *.TS *.TRP);;すべてのファイル (*)</translation>
    </message>
</context>
<context>
    <name>QAudioTagForm</name>
    <message>
        <source>Title:</source>
        <translation>タイトル:</translation>
    </message>
    <message>
        <source>Album:</source>
        <translation>アルバム:</translation>
    </message>
    <message>
        <source>Artist:</source>
        <translation>アーティスト:</translation>
    </message>
    <message>
        <source>Composer:</source>
        <translation>作曲者:</translation>
    </message>
    <message>
        <source>Grouping:</source>
        <translation>グループ:</translation>
    </message>
    <message>
        <source>Copyright:</source>
        <translation>著作権:</translation>
    </message>
    <message>
        <source>Comments:</source>
        <translation>コメント:</translation>
    </message>
    <message>
        <source>Disc Num:</source>
        <translation>ディスク番号:</translation>
    </message>
    <message>
        <source>of</source>
        <translation>/</translation>
    </message>
    <message>
        <source>Track:</source>
        <translation>トラック:</translation>
    </message>
    <message>
        <source>Year:</source>
        <translation>年:</translation>
    </message>
    <message>
        <source>Genre:</source>
        <translation>ジャンル:</translation>
    </message>
    <message>
        <source>Cover:</source>
        <translation>カバー:</translation>
    </message>
    <message>
        <source>Add Image</source>
        <translation>画像を追加</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Images (*.png *.xpm *.jpg *.jpeg *.PNG *.XPM *.JPG *.JPEG)</source>
        <translation>画像 (*.png *.xpm *.jpg *.jpeg *.PNG *.XPM *.JPG *.JPEG)</translation>
    </message>
    <message>
        <source>The picture &quot;%1&quot; is larger than 8 MB and cannot be used as a cover.</source>
        <translation>画像「%1」は 8 MB を超えているため、カバーに使用できません。</translation>
    </message>
    <message>
        <source>The picture &quot;%1&quot; cannot be opened. Choose another file.</source>
        <translation>画像「%1」を開けません。別のファイルを選択してください。</translation>
    </message>
    <message>
        <source>Cover</source>
        <translation>カバー</translation>
    </message>
</context>
<context>
    <name>QButtonListDlg</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>QCaptureSettingDlg</name>
    <message>
        <source>Snapshot Setting</source>
        <translation>スナップショット設定</translation>
    </message>
    <message>
        <source>Format:</source>
        <translation>形式:</translation>
    </message>
    <message>
        <source>Save to:</source>
        <translation>保存先:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Please choose destination folder</source>
        <translation>保存先フォルダーを選択してください</translation>
    </message>
    <message>
        <source>Save to</source>
        <translation>保存先</translation>
    </message>
</context>
<context>
    <name>QCommonButtonForm</name>
    <message>
        <source>Apply to all</source>
        <translation>すべてに適用</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>リセット</translation>
    </message>
</context>
<context>
    <name>QDualSlider</name>
    <message>
        <source>%1%</source>
        <translation>%1%</translation>
    </message>
</context>
<context>
    <name>QEditTipDlg</name>
    <message>
        <source>Dialog</source>
        <translation>ダイアログ</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Don&apos;t show this window again</source>
        <translation>今後このウィンドウを表示しない</translation>
    </message>
    <message>
        <source>The currently selected output mode is High-Speed mode (Lossless). The edited effect won&apos;t be applied to the output file.
</source>
        <translation>現在の出力モードは高速モード（無劣化）です。編集した効果は出力ファイルに適用されません。
</translation>
    </message>
</context>
<context>
    <name>QEffectOperationForm</name>
    <message>
        <source>brightness:</source>
        <translation>明るさ:</translation>
    </message>
    <message>
        <source>contrast:</source>
        <translation>コントラスト:</translation>
    </message>
    <message>
        <source>saturation:</source>
        <translation>彩度:</translation>
    </message>
    <message>
        <source>hue:</source>
        <translation>色相:</translation>
    </message>
</context>
<context>
    <name>QLoadingDlg</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Adding File:</source>
        <translation>ファイルを追加中:</translation>
    </message>
    <message>
        <source>Added:</source>
        <translation>追加済み:</translation>
    </message>
    <message>
        <source>UnKown</source>
        <translation>不明</translation>
    </message>
</context>
<context>
    <name>QMediaElementWindow</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>QMediaForm</name>
    <message>
        <source>Form</source>
        <translation>フォーム</translation>
    </message>
</context>
<context>
    <name>QMessageCommonDlg</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Marloven Free Snipwell</source>
        <translation>Marloven Free Snipwell</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>QMessageOpacityForm</name>
    <message>
        <source>Dialog</source>
        <translation>ダイアログ</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>テキスト</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;support&quot;&gt;&lt;span style=&quot;font-size:8px; text-decoration: underline; color:#0000ff;&quot;&gt;Click here for support!&lt;/span&gt;&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;support&quot;&gt;&lt;span style=&quot;font-size:8px; text-decoration: underline; color:#0000ff;&quot;&gt;サポートはこちらをクリック！&lt;/span&gt;&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Click here for support!</source>
        <translation>サポートはこちらをクリック！</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Home</source>
        <translation>ホーム</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>ヘルプ</translation>
    </message>
    <message>
        <source>About</source>
        <translation>バージョン情報</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>環境設定</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>アップデートを確認</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Maximization</source>
        <translation>最大化</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>元に戻す</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>メニュー</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>最小化</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>YES</source>
        <translation>はい</translation>
    </message>
    <message>
        <source>NO</source>
        <translation>いいえ</translation>
    </message>
    <message>
        <source>Minimize to Tray</source>
        <translation>トレイに最小化</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>Don&apos;t show this window again</source>
        <translation>今後このウィンドウを表示しない</translation>
    </message>
    <message>
        <source>Format Setting</source>
        <translation>フォーマット設定</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>既定</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>ビデオ</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>オーディオ</translation>
    </message>
    <message>
        <source>Codec:</source>
        <translation>コーデック:</translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation>解像度:</translation>
    </message>
    <message>
        <source>Frame Rate:</source>
        <translation>フレームレート:</translation>
    </message>
    <message>
        <source>Bit Rate:</source>
        <translation>ビットレート:</translation>
    </message>
    <message>
        <source>Channel:</source>
        <translation>チャンネル:</translation>
    </message>
    <message>
        <source>Sample Rate:</source>
        <translation>サンプルレート:</translation>
    </message>
    <message>
        <source>Mono</source>
        <translation>モノラル</translation>
    </message>
    <message>
        <source>Stereo</source>
        <translation>ステレオ</translation>
    </message>
    <message>
        <source>5.1 Surround</source>
        <translation>5.1 サラウンド</translation>
    </message>
    <message>
        <source>Drag media files here to start</source>
        <translation>ここにメディアファイルをドラッグして開始</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>再生</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>一時停止</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Previous Frame</source>
        <translation>前のフレーム</translation>
    </message>
    <message>
        <source>Next Frame</source>
        <translation>次のフレーム</translation>
    </message>
    <message>
        <source>Previous Key Frame</source>
        <translation>前のキーフレーム</translation>
    </message>
    <message>
        <source>Next Key Frame</source>
        <translation>次のキーフレーム</translation>
    </message>
    <message>
        <source>Conversion Completed</source>
        <translation>変換完了</translation>
    </message>
    <message>
        <source>Turn Off Computer</source>
        <translation>コンピューターの電源を切る</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>リセット</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>変更</translation>
    </message>
    <message>
        <source>Save to</source>
        <translation>保存先</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>言語</translation>
    </message>
    <message>
        <source>Automatic updates</source>
        <translation>自動アップデート</translation>
    </message>
    <message>
        <source>Automatically update to the newest version</source>
        <translation>最新バージョンに自動でアップデートする</translation>
    </message>
    <message>
        <source>Close automatic updates</source>
        <translation>自動アップデートをオフにする</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>バージョン</translation>
    </message>
    <message>
        <source>Visit:</source>
        <translation>Webサイト:</translation>
    </message>
    <message>
        <source>Copyright © Marloven. All rights reserved.</source>
        <translation>Copyright © Marloven. 無断複写・転載を禁じます。</translation>
    </message>
    <message>
        <source>Adding File:</source>
        <translation>ファイルを追加中:</translation>
    </message>
    <message>
        <source>Added:</source>
        <translation>追加済み:</translation>
    </message>
    <message>
        <source>General</source>
        <translation>一般</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>変換</translation>
    </message>
    <message>
        <source>The output path is invalid!</source>
        <translation>出力先のパスが無効です。</translation>
    </message>
    <message>
        <source>High Quality</source>
        <translation>高画質</translation>
    </message>
    <message>
        <source>Small Size</source>
        <translation>小サイズ</translation>
    </message>
    <message>
        <source>Show Advanced</source>
        <translation>詳細設定を表示</translation>
    </message>
    <message>
        <source>Hide Advanced</source>
        <translation>詳細設定を隠す</translation>
    </message>
    <message>
        <source>Customized</source>
        <translation>カスタム</translation>
    </message>
    <message>
        <source>Preset:</source>
        <translation>プリセット:</translation>
    </message>
    <message>
        <source>High - Speed mode - Fast and Lossless (Recommended)</source>
        <translation>高速モード - 高速かつロスレス (推奨)</translation>
    </message>
    <message>
        <source>Encoding mode - Customize file format, quality and codec (Slow)</source>
        <translation>エンコードモード - ファイル形式、画質、コーデックを指定 (低速)</translation>
    </message>
    <message>
        <source>Attention: Please don&apos;t change advanced settings if you are non-professionals. Please leave it as the default &quot;Original&quot;. Otherwise the conversion may fail.</source>
        <translation>注意: 専門知識がない場合は詳細設定を変更せず、既定値の&quot;Original&quot;のままにしてください。変更すると変換に失敗することがあります。</translation>
    </message>
    <message>
        <source>No Subtitle</source>
        <translation>字幕なし</translation>
    </message>
    <message>
        <source>Open file failed. </source>
        <translation>ファイルを開けませんでした。</translation>
    </message>
    <message>
        <source>Open audio device failed. </source>
        <translation>オーディオデバイスを開けませんでした。</translation>
    </message>
    <message>
        <source>Adding segment failed. Please drag segment to leave some space at the end 
or switch to the &quot;Free Mode&quot;.</source>
        <translation>セグメントを追加できませんでした。末尾に空きができるようにセグメントを動かすか、
「フリーモード」に切り替えてください。</translation>
    </message>
    <message>
        <source>All Supported Formats(%1);;Apple Video files(*.m4v);;AVI Video files(*.avi);;High-definition files(*.mts *.ts *.m2ts *.m2t *.tp *.trp);; MPEG4 files(*.mp4 *.m4v);;MPEG files(*.mpg *.mpeg);;3GP files(*.3gp *.3g2);;Windows Media Video(*.wmv *.asf);; Real Media files(*.rm *.rmvb);;audio files(*.wav *.mp3 *.aac *.m4a *.wma *.ogg *.ape *.flac);;Video CD files(*.dat);; Quick Time files(*.mov);; Flash Video files(*.flv *.f4v);;MKV files(*.mkv);; Digital Video files(*.dv);;Microsoft Digital Video Recorder(*.dvr-ms);; Raw h.264 Video files(*.h.264);; Nullsoft Stream Video(*.nsv);;Unprotected VOB Files(*.vob);;WEBM Files(*.webm);;OGV Files(*.ogv);;All files(*.*)</source>
        <translation>すべての対応形式(%1);;Apple ビデオファイル(*.m4v);;AVI ビデオファイル(*.avi);;HD ファイル(*.mts *.ts *.m2ts *.m2t *.tp *.trp);; MPEG4 ファイル(*.mp4 *.m4v);;MPEG ファイル(*.mpg *.mpeg);;3GP ファイル(*.3gp *.3g2);;Windows Media Video(*.wmv *.asf);; Real Media ファイル(*.rm *.rmvb);;オーディオファイル(*.wav *.mp3 *.aac *.m4a *.wma *.ogg *.ape *.flac);;ビデオ CD ファイル(*.dat);; QuickTime ファイル(*.mov);; Flash ビデオファイル(*.flv *.f4v);;MKV ファイル(*.mkv);; DV ファイル(*.dv);;Microsoft Digital Video Recorder(*.dvr-ms);; H.264 生ビデオファイル(*.h.264);; Nullsoft Stream Video(*.nsv);;保護されていない VOB ファイル(*.vob);;WEBM ファイル(*.webm);;OGV ファイル(*.ogv);;すべてのファイル(*.*)</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>現在</translation>
    </message>
    <message>
        <source>Apply to all</source>
        <translation>すべてに適用</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>スナップショット</translation>
    </message>
    <message>
        <source>Snapshot Menu</source>
        <translation>スナップショットメニュー</translation>
    </message>
    <message>
        <source>Pause Section</source>
        <translation>区間を一時停止</translation>
    </message>
    <message>
        <source>Play Section</source>
        <translation>区間を再生</translation>
    </message>
    <message>
        <source>Trim</source>
        <translation>トリム</translation>
    </message>
    <message>
        <source>Rotate Anticlockwise</source>
        <translation>左に90°回転</translation>
    </message>
    <message>
        <source>Rotate Clockwise</source>
        <translation>右に90°回転</translation>
    </message>
    <message>
        <source>Flip Horizontal</source>
        <translation>左右反転</translation>
    </message>
    <message>
        <source>Flip Vertical</source>
        <translation>上下反転</translation>
    </message>
    <message>
        <source>Original Display</source>
        <translation>元の表示</translation>
    </message>
    <message>
        <source>Original Resolution</source>
        <translation>元の解像度</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>全画面</translation>
    </message>
    <message>
        <source>16:9</source>
        <translation>16:9</translation>
    </message>
    <message>
        <source>4:3</source>
        <translation>4:3</translation>
    </message>
    <message>
        <source>Pan Scan</source>
        <translation>パン＆スキャン</translation>
    </message>
    <message>
        <source>Aspect Ratio:</source>
        <translation>アスペクト比:</translation>
    </message>
    <message>
        <source>Crop Area Size:</source>
        <translation>切り抜きサイズ:</translation>
    </message>
    <message>
        <source>Original Resolution:</source>
        <translation>元の解像度:</translation>
    </message>
    <message>
        <source>Rotation:</source>
        <translation>回転:</translation>
    </message>
    <message>
        <source>Saturation:</source>
        <translation>彩度:</translation>
    </message>
    <message>
        <source>Hue:</source>
        <translation>色相:</translation>
    </message>
    <message>
        <source>Contrast:</source>
        <translation>コントラスト:</translation>
    </message>
    <message>
        <source>Brightness:</source>
        <translation>明るさ:</translation>
    </message>
    <message>
        <source>Video effects</source>
        <translation>ビデオエフェクト</translation>
    </message>
    <message>
        <source>Frame</source>
        <translation>フレーム</translation>
    </message>
    <message>
        <source>Position:</source>
        <translation>位置:</translation>
    </message>
    <message>
        <source>Track:</source>
        <translation>トラック:</translation>
    </message>
    <message>
        <source>Transparency:</source>
        <translation>不透明度:</translation>
    </message>
    <message>
        <source>File:</source>
        <translation>ファイル:</translation>
    </message>
    <message>
        <source>Margin:</source>
        <translation>余白:</translation>
    </message>
    <message>
        <source>Scale:</source>
        <translation>拡大率:</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>下</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>上</translation>
    </message>
    <message>
        <source>Middle</source>
        <translation>中央</translation>
    </message>
    <message>
        <source>Set Font</source>
        <translation>フォント設定</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>ファイルを開く</translation>
    </message>
    <message>
        <source>All Subtitle</source>
        <translation>すべての字幕</translation>
    </message>
    <message>
        <source>Video Internet CC</source>
        <translation>ビデオのクローズドキャプション</translation>
    </message>
    <message>
        <source>Open Subtitle File</source>
        <translation>字幕ファイルを開く</translation>
    </message>
    <message>
        <source>Subtitles (*.ass *.ssa *.srt *.sub *.smi *.sami *.sup *.lrc *.vtt *.ASS *.SSA *.SRT *.SUB *.SMI *.SAMI *.SUP *.LRC *.VTT)</source>
        <translation>字幕 (*.ass *.ssa *.srt *.sub *.smi *.sami *.sup *.lrc *.vtt *.ASS *.SSA *.SRT *.SUB *.SMI *.SAMI *.SUP *.LRC *.VTT)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be used: it is not a subtitle file the program can read.</source>
        <translation>「%1」は使用できません: このプログラムが読み取れる字幕ファイルではありません。</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>フォント</translation>
    </message>
    <message>
        <source>Font Name:</source>
        <translation>フォント名:</translation>
    </message>
    <message>
        <source>Font Color:</source>
        <translation>文字色:</translation>
    </message>
    <message>
        <source>Shadow Color:</source>
        <translation>影の色:</translation>
    </message>
    <message>
        <source>Shadow Offset:</source>
        <translation>影のずれ:</translation>
    </message>
    <message>
        <source>Outline Color:</source>
        <translation>輪郭の色:</translation>
    </message>
    <message>
        <source>Outline Size:</source>
        <translation>輪郭の太さ:</translation>
    </message>
    <message>
        <source>Horizontal Spacing:</source>
        <translation>横の間隔:</translation>
    </message>
    <message>
        <source>Vertical Spacing:</source>
        <translation>縦の間隔:</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>色</translation>
    </message>
    <message>
        <source>Note: The currently selected output mode is High-Speed mode (Lossless). The edited effect won&apos;t be applied to the output file.</source>
        <translation>注意：現在の出力モードは高速モード（無劣化）です。編集した効果は出力ファイルに適用されません。</translation>
    </message>
    <message>
        <source>Adding Files</source>
        <translation>ファイルを追加中</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>続行</translation>
    </message>
</context>
<context>
    <name>QPlayerOperationForm</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>QPreferencesDlg</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>QSettingDlg</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>ビデオ</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>オーディオ</translation>
    </message>
    <message>
        <source>Codec:</source>
        <translation>コーデック:</translation>
    </message>
    <message>
        <source>Reslution:</source>
        <translation>解像度:</translation>
    </message>
    <message>
        <source>Frame Rate:</source>
        <translation>フレームレート:</translation>
    </message>
    <message>
        <source>Bit Rate:</source>
        <translation>ビットレート:</translation>
    </message>
    <message>
        <source>Channel:</source>
        <translation>チャンネル:</translation>
    </message>
    <message>
        <source>Sample Rete:</source>
        <translation>サンプルレート:</translation>
    </message>
    <message>
        <source>?</source>
        <translation>?</translation>
    </message>
</context>
<context>
    <name>QShowCloseDlg</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Minimize to Notification Area</source>
        <translation>通知領域に最小化</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>Don&apos;t show this window again</source>
        <translation>今後このウィンドウを表示しない</translation>
    </message>
</context>
<context>
    <name>QSubtitleOperationForm</name>
    <message>
        <source>Form</source>
        <translation>フォーム</translation>
    </message>
    <message>
        <source>Track:</source>
        <translation>トラック:</translation>
    </message>
    <message>
        <source>File:</source>
        <translation>ファイル:</translation>
    </message>
    <message>
        <source>Position:</source>
        <translation>位置:</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>上</translation>
    </message>
    <message>
        <source>Middle</source>
        <translation>中央</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>下</translation>
    </message>
    <message>
        <source>Margin:</source>
        <translation>余白:</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>Transparency:</source>
        <translation>不透明度:</translation>
    </message>
    <message>
        <source>Scale:</source>
        <translation>拡大率:</translation>
    </message>
</context>
<context>
    <name>QSubtitleSettingDlg</name>
    <message>
        <source>Font</source>
        <translation>フォント</translation>
    </message>
    <message>
        <source>Font Color:</source>
        <translation>文字色:</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>色</translation>
    </message>
    <message>
        <source>Shadow Color:</source>
        <translation>影の色:</translation>
    </message>
    <message>
        <source>Outline Color:</source>
        <translation>輪郭の色:</translation>
    </message>
    <message>
        <source>Horizontal Spacing:</source>
        <translation>横の間隔:</translation>
    </message>
    <message>
        <source>Font Name:</source>
        <translation>フォント名:</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>既定</translation>
    </message>
    <message>
        <source>Shadow Offset:</source>
        <translation>影のずれ:</translation>
    </message>
    <message>
        <source>Outline Size:</source>
        <translation>輪郭の太さ:</translation>
    </message>
    <message>
        <source>Vertical Spacing:</source>
        <translation>縦の間隔:</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>リセット</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>QTrimOperationForm</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>QVideoConvertItem</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Start Time:</source>
        <translation>開始時間:</translation>
    </message>
    <message>
        <source>End Time:</source>
        <translation>終了時間:</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>編集</translation>
    </message>
    <message>
        <source>No Subtitle</source>
        <translation>字幕なし</translation>
    </message>
</context>
<context>
    <name>QVideoCutDlg</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Start Time:</source>
        <translation>開始時間:</translation>
    </message>
    <message>
        <source>End Time:</source>
        <translation>終了時間:</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>開く</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>ファイルを開く</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>形式</translation>
    </message>
    <message>
        <source>Set Segment Start Time</source>
        <translation>セグメントの開始時間を設定</translation>
    </message>
    <message>
        <source>Set Segment End Time</source>
        <translation>セグメントの終了時間を設定</translation>
    </message>
    <message>
        <source>Play Segment</source>
        <translation>セグメントを再生</translation>
    </message>
    <message>
        <source>Pause Segment</source>
        <translation>セグメントを一時停止</translation>
    </message>
    <message>
        <source>Stop Segment</source>
        <translation>セグメントを停止</translation>
    </message>
</context>
<context>
    <name>QVideoCutManageDlg</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>hide</source>
        <translation>非表示</translation>
    </message>
    <message>
        <source>===</source>
        <translation>===</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>開く</translation>
    </message>
    <message>
        <source>Merge Segments</source>
        <translation>セグメントを結合</translation>
    </message>
    <message>
        <source>&lt;</source>
        <translation>&lt;</translation>
    </message>
    <message>
        <source>&gt;</source>
        <translation>&gt;</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>上へ移動</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>下へ移動</translation>
    </message>
    <message>
        <source>Open The Output Folder</source>
        <translation>出力フォルダを開く</translation>
    </message>
    <message>
        <source>Add Segment</source>
        <translation>セグメントを追加</translation>
    </message>
    <message>
        <source>Show Segment List</source>
        <translation>セグメント一覧を表示</translation>
    </message>
    <message>
        <source>Hide Segment List</source>
        <translation>セグメント一覧を隠す</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>編集</translation>
    </message>
    <message>
        <source>Simple Mode</source>
        <translation>シンプルモード</translation>
    </message>
    <message>
        <source>Free Mode</source>
        <translation>フリーモード</translation>
    </message>
    <message>
        <source>Switching to the Simple Mode will change the segment length!</source>
        <translation>シンプルモードに切り替えるとセグメントの長さが変わります。</translation>
    </message>
    <message>
        <source>The output path is invalid!</source>
        <translation>出力先のパスが無効です。</translation>
    </message>
    <message>
        <source>File conversion failed, please check whether the output format parameters 
and output file directory are set correctly.</source>
        <translation>ファイルの変換に失敗しました。出力形式のパラメーターと
出力先フォルダーが正しく設定されているか確認してください。</translation>
    </message>
    <message>
        <source>Invalid path</source>
        <translation>無効なパス</translation>
    </message>
    <message>
        <source>File conversion failed: the source file could not be read.
%1
It may have been moved, deleted or damaged since it was added.</source>
        <translation>変換に失敗しました: ソースファイルを読み込めませんでした。
%1
追加後に移動、削除、または破損した可能性があります。</translation>
    </message>
</context>
<context>
    <name>QVideoEditTag</name>
    <message>
        <source>Form</source>
        <translation>フォーム</translation>
    </message>
</context>
<context>
    <name>QVideoEditingDlg</name>
    <message>
        <source>Dialog</source>
        <translation>ダイアログ</translation>
    </message>
    <message>
        <source>Video Edit</source>
        <translation>ビデオ編集</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>フォルダーを開く</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Trim</source>
        <translation>トリム</translation>
    </message>
    <message>
        <source>Adjust</source>
        <translation>調整</translation>
    </message>
    <message>
        <source>Effect</source>
        <translation>エフェクト</translation>
    </message>
    <message>
        <source>Watermark</source>
        <translation>透かし</translation>
    </message>
    <message>
        <source>Subtitle</source>
        <translation>字幕</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>オーディオ</translation>
    </message>
    <message>
        <source>Tag</source>
        <translation>タグ</translation>
    </message>
    <message>
        <source>is not exists</source>
        <translation> は存在しません</translation>
    </message>
    <message>
        <source>Snapshot successfully!</source>
        <translation>スナップショットを保存しました！</translation>
    </message>
    <message>
        <source>Snapshot failed!</source>
        <translation>スナップショットに失敗しました！</translation>
    </message>
</context>
<context>
    <name>QVideoPlayDlg</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>||</source>
        <translation>||</translation>
    </message>
    <message>
        <source>[&gt;</source>
        <translation>[&gt;</translation>
    </message>
    <message>
        <source>[]</source>
        <translation>[]</translation>
    </message>
    <message>
        <source>0:00:00 / 0:00:00</source>
        <translation>0:00:00 / 0:00:00</translation>
    </message>
    <message>
        <source>[&lt;|</source>
        <translation>[&lt;|</translation>
    </message>
    <message>
        <source>|&gt;]</source>
        <translation>|&gt;]</translation>
    </message>
    <message>
        <source>&lt;||</source>
        <translation>&lt;||</translation>
    </message>
    <message>
        <source>||&gt;</source>
        <translation>||&gt;</translation>
    </message>
    <message>
        <source>&lt;X</source>
        <translation>&lt;X</translation>
    </message>
    <message>
        <source>&lt;))</source>
        <translation>&lt;))</translation>
    </message>
    <message>
        <source>Drag media files here to start</source>
        <translation>ここにメディアファイルをドラッグして開始</translation>
    </message>
</context>
<context>
    <name>QWaitForDlg</name>
    <message>
        <source>Dialog</source>
        <translation>ダイアログ</translation>
    </message>
</context>
<context>
    <name>QWatermarkOperationForm</name>
    <message>
        <source>Watermark Image:</source>
        <translation>透かし画像:</translation>
    </message>
    <message>
        <source>Transparency:</source>
        <translation>不透明度:</translation>
    </message>
    <message>
        <source>Watermark Text:</source>
        <translation>透かしテキスト:</translation>
    </message>
    <message>
        <source>Add Watermark Image</source>
        <translation>透かし画像を追加</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Image:</source>
        <translation>画像:</translation>
    </message>
    <message>
        <source>Text:</source>
        <translation>テキスト:</translation>
    </message>
    <message>
        <source>Set Font</source>
        <translation>フォント設定</translation>
    </message>
    <message>
        <source>Open Image</source>
        <translation>画像を開く</translation>
    </message>
    <message>
        <source>Images (*.jpg *.jpeg *.png *.gif *.bmp *.webp *.JPG *.JPEG *.PNG *.GIF *.BMP *.WEBP)</source>
        <translation>画像 (*.jpg *.jpeg *.png *.gif *.bmp *.webp *.JPG *.JPEG *.PNG *.GIF *.BMP *.WEBP)</translation>
    </message>
</context>
<context>
    <name>QWatermartTextSettingDlg</name>
    <message>
        <source>Font</source>
        <translation>フォント</translation>
    </message>
    <message>
        <source>Font Color:</source>
        <translation>文字色:</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>色</translation>
    </message>
    <message>
        <source>Shadow Color:</source>
        <translation>影の色:</translation>
    </message>
    <message>
        <source>Outline Color:</source>
        <translation>輪郭の色:</translation>
    </message>
    <message>
        <source>Horizontal Spacing:</source>
        <translation>横の間隔:</translation>
    </message>
    <message>
        <source>Font Name:</source>
        <translation>フォント名:</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>既定</translation>
    </message>
    <message>
        <source>Shadow Offset:</source>
        <translation>影のずれ:</translation>
    </message>
    <message>
        <source>Outline Size:</source>
        <translation>輪郭の太さ:</translation>
    </message>
    <message>
        <source>Vertical Spacing:</source>
        <translation>縦の間隔:</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>リセット</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>QYWMessageDlg</name>
    <message>
        <source>Dialog</source>
        <translation>ダイアログ</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Marloven Snipwell</source>
        <translation>Marloven Snipwell</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>再起動</translation>
    </message>
    <message>
        <source>Restart Later</source>
        <translation>後で再起動</translation>
    </message>
    <message>
        <source>YES</source>
        <translation>はい</translation>
    </message>
    <message>
        <source>NO</source>
        <translation>いいえ</translation>
    </message>
</context>
<context>
    <name>UpdateNotice</name>
    <message>
        <source>You have the latest version (%1).</source>
        <translation>最新バージョン (%1) をお使いです。</translation>
    </message>
    <message>
        <source>A new version, %1, is available (you have %2).
Open the download page?</source>
        <translation>新しいバージョン %1 が利用可能です (現在のバージョン: %2)。
ダウンロードページを開きますか?</translation>
    </message>
    <message>
        <source>The update server gave no usable answer. Please try again later.</source>
        <translation>アップデートサーバーから有効な応答がありませんでした。しばらくしてから再度お試しください。</translation>
    </message>
    <message>
        <source>The update server could not be reached. Please check the network connection and try again later.</source>
        <translation>アップデートサーバーに接続できませんでした。ネットワーク接続を確認して、しばらくしてから再度お試しください。</translation>
    </message>
</context>
<context>
    <name>VideoImageWindow</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>YwMediaTracks</name>
    <message>
        <source>Undefined</source>
        <translation>不明</translation>
    </message>
</context>
<context>
    <name>qSliderCtrl</name>
    <message>
        <source>%1%</source>
        <translation>%1%</translation>
    </message>
</context>
</TS>
