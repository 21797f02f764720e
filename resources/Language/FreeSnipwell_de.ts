<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>AdWebDlg</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Weiter</translation>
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
        <translation>Standard</translation>
    </message>
    <message>
        <source>Change...</source>
        <translation>Ändern...</translation>
    </message>
    <message>
        <source>Conversion Completed</source>
        <translation>Konvertierung abgeschlossen</translation>
    </message>
    <message>
        <source>Turn Off Computer</source>
        <translation>Computer ausschalten</translation>
    </message>
</context>
<context>
    <name>CutFollower</name>
    <message>
        <source>A segment cannot be empty: its end must come after its start. The segment keeps its previous times.</source>
        <translation>Ein Abschnitt darf nicht leer sein: Sein Ende muss nach seinem Anfang liegen. Der Abschnitt behält seine vorherigen Zeiten.</translation>
    </message>
</context>
<context>
    <name>DesktopOpener</name>
    <message>
        <source>The folder could not be opened:
%1
No file manager seems to be set up on this computer.</source>
        <translation>Der Ordner konnte nicht geöffnet werden:
%1
Auf diesem Computer scheint kein Dateimanager eingerichtet zu sein.</translation>
    </message>
    <message>
        <source>The address could not be opened:
%1
No web browser seems to be set up on this computer; you can enter the address in a browser yourself.</source>
        <translation>Die Adresse konnte nicht geöffnet werden:
%1
Auf diesem Computer scheint kein Webbrowser eingerichtet zu sein; Sie können die Adresse selbst in einen Browser eingeben.</translation>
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
        <translation>Einstellen</translation>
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
        <translation>Video</translation>
    </message>
    <message>
        <source>HD Video</source>
        <translation>HD-Video</translation>
    </message>
    <message>
        <source>Web Video</source>
        <translation>Web-Video</translation>
    </message>
    <message>
        <source>Devices</source>
        <translation>Geräte</translation>
    </message>
    <message>
        <source>General Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Smartphone</translation>
    </message>
    <message>
        <source>Tablet</source>
        <translation>Tablet</translation>
    </message>
    <message>
        <source>TV</source>
        <translation>TV</translation>
    </message>
    <message>
        <source>Basic Phone</source>
        <translation>Einfaches Handy</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Original</translation>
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
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Preset:</source>
        <translation>Voreinstellung:</translation>
    </message>
    <message>
        <source>Encoding mode - Customize file format, quality and codec (Slow)</source>
        <translation>Kodiermodus - Dateiformat, Qualität und Codec anpassen (langsam)</translation>
    </message>
    <message>
        <source>High - Speed mode - Fast and Lossless (Recommended)</source>
        <translation>Schnellmodus - schnell und verlustfrei (empfohlen)</translation>
    </message>
    <message>
        <source>show</source>
        <translation>einblenden</translation>
    </message>
    <message>
        <source>hide</source>
        <translation>ausblenden</translation>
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
        <translation>Automatische Updates</translation>
    </message>
    <message>
        <source>Automatically update to the newest version</source>
        <translation>Neueste Version automatisch installieren</translation>
    </message>
    <message>
        <source>Close automatic updates</source>
        <translation>Automatische Updates deaktivieren</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Minimize to Tray</source>
        <translation>In den Infobereich minimieren</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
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
        <translation>Keine</translation>
    </message>
    <message>
        <source>Bass Boost</source>
        <translation>Mehr Bass</translation>
    </message>
    <message>
        <source>Treble Boost</source>
        <translation>Mehr Höhen</translation>
    </message>
    <message>
        <source>Voice</source>
        <translation>Stimme</translation>
    </message>
    <message>
        <source>Warm</source>
        <translation>Warm</translation>
    </message>
    <message>
        <source>High Pitch</source>
        <translation>Höher</translation>
    </message>
    <message>
        <source>Low Pitch</source>
        <translation>Tiefer</translation>
    </message>
    <message>
        <source>Snow</source>
        <translation>Schnee</translation>
    </message>
    <message>
        <source>Glitter</source>
        <translation>Glitzer</translation>
    </message>
    <message>
        <source>Light Leak</source>
        <translation>Lichtleck</translation>
    </message>
    <message>
        <source>Bokeh</source>
        <translation>Bokeh</translation>
    </message>
    <message>
        <source>Classic</source>
        <translation>Klassisch</translation>
    </message>
    <message>
        <source>Film</source>
        <translation>Film</translation>
    </message>
    <message>
        <source>Vignette</source>
        <translation>Vignette</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Druck</translation>
    </message>
</context>
<context>
    <name>PickedPicture</name>
    <message>
        <source>The picture &quot;%1&quot; cannot be opened. Choose another file.</source>
        <translation>Das Bild &quot;%1&quot; kann nicht geöffnet werden. Wählen Sie eine andere Datei.</translation>
    </message>
    <message>
        <source>Watermark</source>
        <translation>Wasserzeichen</translation>
    </message>
</context>
<context>
    <name>PickedSound</name>
    <message>
        <source>The file &quot;%1&quot; has no sound that can be used. Choose another file.</source>
        <translation>Die Datei &quot;%1&quot; enthält keinen verwendbaren Ton. Wählen Sie eine andere Datei.</translation>
    </message>
    <message>
        <source>Background Music</source>
        <translation>Hintergrundmusik</translation>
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
        <translation>Version</translation>
    </message>
    <message>
        <source>Visit:</source>
        <translation>Website:</translation>
    </message>
    <message>
        <source>Copyright</source>
        <translation>Copyright</translation>
    </message>
</context>
<context>
    <name>QAdjustOperationForm</name>
    <message>
        <source>Rotion:</source>
        <translation>Drehung:</translation>
    </message>
    <message>
        <source>CropArea Size:</source>
        <translation>Größe des Zuschnitts:</translation>
    </message>
    <message>
        <source>Original Size:</source>
        <translation>Originalgröße:</translation>
    </message>
    <message>
        <source>Aspect Ratio:</source>
        <translation>Seitenverhältnis:</translation>
    </message>
</context>
<context>
    <name>QAudioOperationForm</name>
    <message>
        <source>Track:</source>
        <translation>Spur:</translation>
    </message>
    <message>
        <source>Volume:</source>
        <translation>Lautstärke:</translation>
    </message>
    <message>
        <source>File:</source>
        <translation>Datei:</translation>
    </message>
    <message>
        <source>Repeat</source>
        <translation>Schleife</translation>
    </message>
    <message>
        <source>Weight:</source>
        <translation>Anteil:</translation>
    </message>
    <message>
        <source>Sound effects:</source>
        <translation>Klangeffekte:</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <source>No Audio</source>
        <translation>Kein Ton</translation>
    </message>
    <message>
        <source>All Audio</source>
        <translation>Alle Tonspuren</translation>
    </message>
    <message>
        <source>Open Audio File</source>
        <translation>Audiodatei öffnen</translation>
    </message>
    <message>
        <source>Audio files (*.wav *.mp3 *.aac *.m4a *.wma *.ogg *.ape *.flac *.WAV *.MP3 *.AAC *.M4A *.WMA *.OGG *.APE *.FLAC);;Video files (*.avi *.mp4 *.mov *.3gp *.flv *.mkv *.rmvb *.wmv *.mpg *.mpeg *.ts *.trp *.AVI *.MP4 *.MOV *.3GP *.FLV *.MKV *.RMVB *.WMV *.MPG *.MPEG *.TS *.TRP);;All files (*)</source>
        <translation>Audiodateien (*.wav *.mp3 *.aac *.m4a *.wma *.ogg *.ape *.flac *.WAV *.MP3 *.AAC *.M4A *.WMA *.OGG *.APE *.FLAC);;Videodateien (*.avi *.mp4 *.mov *.3gp *.flv *.mkv *.rmvb *.wmv *.mpg *.mpeg *.ts *.trp *.AVI *.MP4 *.MOV *.3GP *.FLV *.MKV *.RMVB *.WMV *.MPG *.MPEG *.TS *.TRP);;Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>QAudioTagForm</name>
    <message>
        <source>Title:</source>
        <translation>Titel:</translation>
    </message>
    <message>
        <source>Album:</source>
        <translation>Album:</translation>
    </message>
    <message>
        <source>Artist:</source>
        <translation>Interpret:</translation>
    </message>
    <message>
        <source>Composer:</source>
        <translation>Komponist:</translation>
    </message>
    <message>
        <source>Grouping:</source>
        <translation>Gruppierung:</translation>
    </message>
    <message>
        <source>Copyright:</source>
        <translation>Copyright:</translation>
    </message>
    <message>
        <source>Comments:</source>
        <translation>Kommentar:</translation>
    </message>
    <message>
        <source>Disc Num:</source>
        <translation>CD-Nr.:</translation>
    </message>
    <message>
        <source>of</source>
        <translation>von</translation>
    </message>
    <message>
        <source>Track:</source>
        <translation>Spur:</translation>
    </message>
    <message>
        <source>Year:</source>
        <translation>Jahr:</translation>
    </message>
    <message>
        <source>Genre:</source>
        <translation>Genre:</translation>
    </message>
    <message>
        <source>Cover:</source>
        <translation>Cover:</translation>
    </message>
    <message>
        <source>Add Image</source>
        <translation>Bild hinzufügen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Images (*.png *.xpm *.jpg *.jpeg *.PNG *.XPM *.JPG *.JPEG)</source>
        <translation>Bilder (*.png *.xpm *.jpg *.jpeg *.PNG *.XPM *.JPG *.JPEG)</translation>
    </message>
    <message>
        <source>The picture &quot;%1&quot; is larger than 8 MB and cannot be used as a cover.</source>
        <translation>Das Bild &quot;%1&quot; ist größer als 8 MB und kann nicht als Cover verwendet werden.</translation>
    </message>
    <message>
        <source>The picture &quot;%1&quot; cannot be opened. Choose another file.</source>
        <translation>Das Bild &quot;%1&quot; kann nicht geöffnet werden. Wählen Sie eine andere Datei.</translation>
    </message>
    <message>
        <source>Cover</source>
        <translation>Cover</translation>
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
        <translation>Schnappschuss-Einstellungen</translation>
    </message>
    <message>
        <source>Format:</source>
        <translation>Format:</translation>
    </message>
    <message>
        <source>Save to:</source>
        <translation>Ordner:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Please choose destination folder</source>
        <translation>Bitte wählen Sie den Zielordner</translation>
    </message>
    <message>
        <source>Save to</source>
        <translation>Speichern in</translation>
    </message>
</context>
<context>
    <name>QCommonButtonForm</name>
    <message>
        <source>Apply to all</source>
        <translation>Auf alle anwenden</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Standard</translation>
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
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Don&apos;t show this window again</source>
        <translation>Nicht mehr anzeigen</translation>
    </message>
    <message>
        <source>The currently selected output mode is High-Speed mode (Lossless). The edited effect won&apos;t be applied to the output file.
</source>
        <translation>Der gewählte Ausgabemodus ist der Schnellmodus (verlustfrei). Die Bearbeitungen werden nicht auf die Ausgabedatei angewendet.
</translation>
    </message>
</context>
<context>
    <name>QEffectOperationForm</name>
    <message>
        <source>brightness:</source>
        <translation>Helligkeit:</translation>
    </message>
    <message>
        <source>contrast:</source>
        <translation>Kontrast:</translation>
    </message>
    <message>
        <source>saturation:</source>
        <translation>Sättigung:</translation>
    </message>
    <message>
        <source>hue:</source>
        <translation>Farbton:</translation>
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
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Adding File:</source>
        <translation>Datei wird hinzugefügt:</translation>
    </message>
    <message>
        <source>Added:</source>
        <translation>Hinzugefügt:</translation>
    </message>
    <message>
        <source>UnKown</source>
        <translation>Unbekannt</translation>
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
        <translation>Formular</translation>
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
        <translation>Dialog</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;support&quot;&gt;&lt;span style=&quot;font-size:8px; text-decoration: underline; color:#0000ff;&quot;&gt;Click here for support!&lt;/span&gt;&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;support&quot;&gt;&lt;span style=&quot;font-size:8px; text-decoration: underline; color:#0000ff;&quot;&gt;Hier klicken für Support!&lt;/span&gt;&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Click here for support!</source>
        <translation>Hier klicken für Support!</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Home</source>
        <translation>Startseite</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Nach Updates suchen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Maximization</source>
        <translation>Maximieren</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menü</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimieren</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>YES</source>
        <translation>JA</translation>
    </message>
    <message>
        <source>NO</source>
        <translation>NEIN</translation>
    </message>
    <message>
        <source>Minimize to Tray</source>
        <translation>In den Infobereich minimieren</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Don&apos;t show this window again</source>
        <translation>Nicht mehr anzeigen</translation>
    </message>
    <message>
        <source>Format Setting</source>
        <translation>Formateinstellungen</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Codec:</source>
        <translation>Codec:</translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation>Auflösung:</translation>
    </message>
    <message>
        <source>Frame Rate:</source>
        <translation>Bildrate:</translation>
    </message>
    <message>
        <source>Bit Rate:</source>
        <translation>Bitrate:</translation>
    </message>
    <message>
        <source>Channel:</source>
        <translation>Kanäle:</translation>
    </message>
    <message>
        <source>Sample Rate:</source>
        <translation>Abtastrate:</translation>
    </message>
    <message>
        <source>Mono</source>
        <translation>Mono</translation>
    </message>
    <message>
        <source>Stereo</source>
        <translation>Stereo</translation>
    </message>
    <message>
        <source>5.1 Surround</source>
        <translation>5.1-Surround</translation>
    </message>
    <message>
        <source>Drag media files here to start</source>
        <translation>Mediendateien zum Starten hierher ziehen</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Wiedergabe</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Previous Frame</source>
        <translation>Vorheriges Bild</translation>
    </message>
    <message>
        <source>Next Frame</source>
        <translation>Nächstes Bild</translation>
    </message>
    <message>
        <source>Previous Key Frame</source>
        <translation>Vorheriges Schlüsselbild</translation>
    </message>
    <message>
        <source>Next Key Frame</source>
        <translation>Nächstes Schlüsselbild</translation>
    </message>
    <message>
        <source>Conversion Completed</source>
        <translation>Konvertierung abgeschlossen</translation>
    </message>
    <message>
        <source>Turn Off Computer</source>
        <translation>Computer ausschalten</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Ändern</translation>
    </message>
    <message>
        <source>Save to</source>
        <translation>Speichern in</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Automatic updates</source>
        <translation>Automatische Updates</translation>
    </message>
    <message>
        <source>Automatically update to the newest version</source>
        <translation>Neueste Version automatisch installieren</translation>
    </message>
    <message>
        <source>Close automatic updates</source>
        <translation>Automatische Updates deaktivieren</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Visit:</source>
        <translation>Website:</translation>
    </message>
    <message>
        <source>Copyright © Marloven. All rights reserved.</source>
        <translation>Copyright © Marloven. Alle Rechte vorbehalten.</translation>
    </message>
    <message>
        <source>Adding File:</source>
        <translation>Datei wird hinzugefügt:</translation>
    </message>
    <message>
        <source>Added:</source>
        <translation>Hinzugefügt:</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>Konvertieren</translation>
    </message>
    <message>
        <source>The output path is invalid!</source>
        <translation>Der Ausgabepfad ist ungültig!</translation>
    </message>
    <message>
        <source>High Quality</source>
        <translation>Hohe Qualität</translation>
    </message>
    <message>
        <source>Small Size</source>
        <translation>Kleine Größe</translation>
    </message>
    <message>
        <source>Show Advanced</source>
        <translation>Erweitert anzeigen</translation>
    </message>
    <message>
        <source>Hide Advanced</source>
        <translation>Erweitert ausblenden</translation>
    </message>
    <message>
        <source>Customized</source>
        <translation>Angepasst</translation>
    </message>
    <message>
        <source>Preset:</source>
        <translation>Voreinstellung:</translation>
    </message>
    <message>
        <source>High - Speed mode - Fast and Lossless (Recommended)</source>
        <translation>Schnellmodus - schnell und verlustfrei (empfohlen)</translation>
    </message>
    <message>
        <source>Encoding mode - Customize file format, quality and codec (Slow)</source>
        <translation>Kodiermodus - Dateiformat, Qualität und Codec anpassen (langsam)</translation>
    </message>
    <message>
        <source>Attention: Please don&apos;t change advanced settings if you are non-professionals. Please leave it as the default &quot;Original&quot;. Otherwise the conversion may fail.</source>
        <translation>Achtung: Ändern Sie die erweiterten Einstellungen bitte nur, wenn Sie sich damit auskennen. Belassen Sie sie beim Standardwert &quot;Original&quot;. Andernfalls kann die Konvertierung fehlschlagen.</translation>
    </message>
    <message>
        <source>No Subtitle</source>
        <translation>Keine Untertitel</translation>
    </message>
    <message>
        <source>Open file failed. </source>
        <translation>Die Datei konnte nicht geöffnet werden. </translation>
    </message>
    <message>
        <source>Open audio device failed. </source>
        <translation>Das Audiogerät konnte nicht geöffnet werden. </translation>
    </message>
    <message>
        <source>Adding segment failed. Please drag segment to leave some space at the end 
or switch to the &quot;Free Mode&quot;.</source>
        <translation>Das Segment konnte nicht hinzugefügt werden. Bitte ziehen Sie die Segmente so, dass am Ende Platz bleibt, 
oder wechseln Sie in den „Freien Modus“.</translation>
    </message>
    <message>
        <source>All Supported Formats(%1);;Apple Video files(*.m4v);;AVI Video files(*.avi);;High-definition files(*.mts *.ts *.m2ts *.m2t *.tp *.trp);; MPEG4 files(*.mp4 *.m4v);;MPEG files(*.mpg *.mpeg);;3GP files(*.3gp *.3g2);;Windows Media Video(*.wmv *.asf);; Real Media files(*.rm *.rmvb);;audio files(*.wav *.mp3 *.aac *.m4a *.wma *.ogg *.ape *.flac);;Video CD files(*.dat);; Quick Time files(*.mov);; Flash Video files(*.flv *.f4v);;MKV files(*.mkv);; Digital Video files(*.dv);;Microsoft Digital Video Recorder(*.dvr-ms);; Raw h.264 Video files(*.h.264);; Nullsoft Stream Video(*.nsv);;Unprotected VOB Files(*.vob);;WEBM Files(*.webm);;OGV Files(*.ogv);;All files(*.*)</source>
        <translation>Alle unterstützten Formate(%1);;Apple-Videodateien(*.m4v);;AVI-Videodateien(*.avi);;HD-Dateien(*.mts *.ts *.m2ts *.m2t *.tp *.trp);; MPEG4-Dateien(*.mp4 *.m4v);;MPEG-Dateien(*.mpg *.mpeg);;3GP-Dateien(*.3gp *.3g2);;Windows Media Video(*.wmv *.asf);; Real-Media-Dateien(*.rm *.rmvb);;Audiodateien(*.wav *.mp3 *.aac *.m4a *.wma *.ogg *.ape *.flac);;Video-CD-Dateien(*.dat);; QuickTime-Dateien(*.mov);; Flash-Videodateien(*.flv *.f4v);;MKV-Dateien(*.mkv);; DV-Dateien(*.dv);;Microsoft Digital Video Recorder(*.dvr-ms);; H.264-Rohvideodateien(*.h.264);; Nullsoft Stream Video(*.nsv);;Ungeschützte VOB-Dateien(*.vob);;WEBM-Dateien(*.webm);;OGV-Dateien(*.ogv);;Alle Dateien(*.*)</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>Aktuell</translation>
    </message>
    <message>
        <source>Apply to all</source>
        <translation>Auf alle anwenden</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>Schnappschuss</translation>
    </message>
    <message>
        <source>Snapshot Menu</source>
        <translation>Schnappschuss-Menü</translation>
    </message>
    <message>
        <source>Pause Section</source>
        <translation>Abschnitt anhalten</translation>
    </message>
    <message>
        <source>Play Section</source>
        <translation>Abschnitt abspielen</translation>
    </message>
    <message>
        <source>Trim</source>
        <translation>Kürzen</translation>
    </message>
    <message>
        <source>Rotate Anticlockwise</source>
        <translation>Gegen den Uhrzeigersinn drehen</translation>
    </message>
    <message>
        <source>Rotate Clockwise</source>
        <translation>Im Uhrzeigersinn drehen</translation>
    </message>
    <message>
        <source>Flip Horizontal</source>
        <translation>Horizontal spiegeln</translation>
    </message>
    <message>
        <source>Flip Vertical</source>
        <translation>Vertikal spiegeln</translation>
    </message>
    <message>
        <source>Original Display</source>
        <translation>Originalanzeige</translation>
    </message>
    <message>
        <source>Original Resolution</source>
        <translation>Originalauflösung</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>Vollbild</translation>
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
        <translation>Pan &amp; Scan</translation>
    </message>
    <message>
        <source>Aspect Ratio:</source>
        <translation>Seitenverhältnis:</translation>
    </message>
    <message>
        <source>Crop Area Size:</source>
        <translation>Größe des Zuschnitts:</translation>
    </message>
    <message>
        <source>Original Resolution:</source>
        <translation>Originalauflösung:</translation>
    </message>
    <message>
        <source>Rotation:</source>
        <translation>Drehung:</translation>
    </message>
    <message>
        <source>Saturation:</source>
        <translation>Sättigung:</translation>
    </message>
    <message>
        <source>Hue:</source>
        <translation>Farbton:</translation>
    </message>
    <message>
        <source>Contrast:</source>
        <translation>Kontrast:</translation>
    </message>
    <message>
        <source>Brightness:</source>
        <translation>Helligkeit:</translation>
    </message>
    <message>
        <source>Video effects</source>
        <translation>Videoeffekte</translation>
    </message>
    <message>
        <source>Frame</source>
        <translation>Rahmen</translation>
    </message>
    <message>
        <source>Position:</source>
        <translation>Position:</translation>
    </message>
    <message>
        <source>Track:</source>
        <translation>Spur:</translation>
    </message>
    <message>
        <source>Transparency:</source>
        <translation>Deckkraft:</translation>
    </message>
    <message>
        <source>File:</source>
        <translation>Datei:</translation>
    </message>
    <message>
        <source>Margin:</source>
        <translation>Rand:</translation>
    </message>
    <message>
        <source>Scale:</source>
        <translation>Skalierung:</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>Unten</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Oben</translation>
    </message>
    <message>
        <source>Middle</source>
        <translation>Mitte</translation>
    </message>
    <message>
        <source>Set Font</source>
        <translation>Schrift festlegen</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <source>All Subtitle</source>
        <translation>Alle Untertitel</translation>
    </message>
    <message>
        <source>Video Internet CC</source>
        <translation>Untertitel im Video (CC)</translation>
    </message>
    <message>
        <source>Open Subtitle File</source>
        <translation>Untertiteldatei öffnen</translation>
    </message>
    <message>
        <source>Subtitles (*.ass *.ssa *.srt *.sub *.smi *.sami *.sup *.lrc *.vtt *.ASS *.SSA *.SRT *.SUB *.SMI *.SAMI *.SUP *.LRC *.VTT)</source>
        <translation>Untertitel (*.ass *.ssa *.srt *.sub *.smi *.sami *.sup *.lrc *.vtt *.ASS *.SSA *.SRT *.SUB *.SMI *.SAMI *.SUP *.LRC *.VTT)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be used: it is not a subtitle file the program can read.</source>
        <translation>&quot;%1&quot; kann nicht verwendet werden: Es ist keine Untertiteldatei, die das Programm lesen kann.</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Schrift</translation>
    </message>
    <message>
        <source>Font Name:</source>
        <translation>Schriftart:</translation>
    </message>
    <message>
        <source>Font Color:</source>
        <translation>Schriftfarbe:</translation>
    </message>
    <message>
        <source>Shadow Color:</source>
        <translation>Schattenfarbe:</translation>
    </message>
    <message>
        <source>Shadow Offset:</source>
        <translation>Schattenversatz:</translation>
    </message>
    <message>
        <source>Outline Color:</source>
        <translation>Konturfarbe:</translation>
    </message>
    <message>
        <source>Outline Size:</source>
        <translation>Konturstärke:</translation>
    </message>
    <message>
        <source>Horizontal Spacing:</source>
        <translation>Horizontaler Abstand:</translation>
    </message>
    <message>
        <source>Vertical Spacing:</source>
        <translation>Vertikaler Abstand:</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Note: The currently selected output mode is High-Speed mode (Lossless). The edited effect won&apos;t be applied to the output file.</source>
        <translation>Hinweis: Der gewählte Ausgabemodus ist der Schnellmodus (verlustfrei). Die Bearbeitungen werden nicht auf die Ausgabedatei angewendet.</translation>
    </message>
    <message>
        <source>Adding Files</source>
        <translation>Dateien werden hinzugefügt</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Weiter</translation>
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
        <translation>Abbrechen</translation>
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
        <translation>Video</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Codec:</source>
        <translation>Codec:</translation>
    </message>
    <message>
        <source>Reslution:</source>
        <translation>Auflösung:</translation>
    </message>
    <message>
        <source>Frame Rate:</source>
        <translation>Bildrate:</translation>
    </message>
    <message>
        <source>Bit Rate:</source>
        <translation>Bitrate:</translation>
    </message>
    <message>
        <source>Channel:</source>
        <translation>Kanäle:</translation>
    </message>
    <message>
        <source>Sample Rete:</source>
        <translation>Abtastrate:</translation>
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
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Minimize to Notification Area</source>
        <translation>In den Infobereich minimieren</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Don&apos;t show this window again</source>
        <translation>Nicht mehr anzeigen</translation>
    </message>
</context>
<context>
    <name>QSubtitleOperationForm</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Track:</source>
        <translation>Spur:</translation>
    </message>
    <message>
        <source>File:</source>
        <translation>Datei:</translation>
    </message>
    <message>
        <source>Position:</source>
        <translation>Position:</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Oben</translation>
    </message>
    <message>
        <source>Middle</source>
        <translation>Mitte</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>Unten</translation>
    </message>
    <message>
        <source>Margin:</source>
        <translation>Rand:</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>Transparency:</source>
        <translation>Deckkraft:</translation>
    </message>
    <message>
        <source>Scale:</source>
        <translation>Skalierung:</translation>
    </message>
</context>
<context>
    <name>QSubtitleSettingDlg</name>
    <message>
        <source>Font</source>
        <translation>Schrift</translation>
    </message>
    <message>
        <source>Font Color:</source>
        <translation>Schriftfarbe:</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Shadow Color:</source>
        <translation>Schattenfarbe:</translation>
    </message>
    <message>
        <source>Outline Color:</source>
        <translation>Konturfarbe:</translation>
    </message>
    <message>
        <source>Horizontal Spacing:</source>
        <translation>Horizontaler Abstand:</translation>
    </message>
    <message>
        <source>Font Name:</source>
        <translation>Schriftart:</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Shadow Offset:</source>
        <translation>Schattenversatz:</translation>
    </message>
    <message>
        <source>Outline Size:</source>
        <translation>Konturstärke:</translation>
    </message>
    <message>
        <source>Vertical Spacing:</source>
        <translation>Vertikaler Abstand:</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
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
        <translation>Startzeit:</translation>
    </message>
    <message>
        <source>End Time:</source>
        <translation>Endzeit:</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>No Subtitle</source>
        <translation>Keine Untertitel</translation>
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
        <translation>Startzeit:</translation>
    </message>
    <message>
        <source>End Time:</source>
        <translation>Endzeit:</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Set Segment Start Time</source>
        <translation>Segmentanfang setzen</translation>
    </message>
    <message>
        <source>Set Segment End Time</source>
        <translation>Segmentende setzen</translation>
    </message>
    <message>
        <source>Play Segment</source>
        <translation>Segment abspielen</translation>
    </message>
    <message>
        <source>Pause Segment</source>
        <translation>Segment anhalten</translation>
    </message>
    <message>
        <source>Stop Segment</source>
        <translation>Segment stoppen</translation>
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
        <translation>Einblenden</translation>
    </message>
    <message>
        <source>hide</source>
        <translation>ausblenden</translation>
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
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Merge Segments</source>
        <translation>Segmente zusammenführen</translation>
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
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>Nach unten</translation>
    </message>
    <message>
        <source>Open The Output Folder</source>
        <translation>Ausgabeordner öffnen</translation>
    </message>
    <message>
        <source>Add Segment</source>
        <translation>Segment hinzufügen</translation>
    </message>
    <message>
        <source>Show Segment List</source>
        <translation>Segmentliste anzeigen</translation>
    </message>
    <message>
        <source>Hide Segment List</source>
        <translation>Segmentliste ausblenden</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Simple Mode</source>
        <translation>Einfacher Modus</translation>
    </message>
    <message>
        <source>Free Mode</source>
        <translation>Freier Modus</translation>
    </message>
    <message>
        <source>Switching to the Simple Mode will change the segment length!</source>
        <translation>Der Wechsel in den einfachen Modus ändert die Länge der Segmente!</translation>
    </message>
    <message>
        <source>The output path is invalid!</source>
        <translation>Der Ausgabepfad ist ungültig!</translation>
    </message>
    <message>
        <source>File conversion failed, please check whether the output format parameters 
and output file directory are set correctly.</source>
        <translation>Die Konvertierung ist fehlgeschlagen. Bitte prüfen Sie, ob die Parameter des Ausgabeformats 
und der Ausgabeordner richtig eingestellt sind.</translation>
    </message>
    <message>
        <source>Invalid path</source>
        <translation>Ungültiger Pfad</translation>
    </message>
    <message>
        <source>File conversion failed: the source file could not be read.
%1
It may have been moved, deleted or damaged since it was added.</source>
        <translation>Die Konvertierung ist fehlgeschlagen: Die Quelldatei konnte nicht gelesen werden.
%1
Sie wurde seit dem Hinzufügen möglicherweise verschoben, gelöscht oder beschädigt.</translation>
    </message>
</context>
<context>
    <name>QVideoEditTag</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
</context>
<context>
    <name>QVideoEditingDlg</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Video Edit</source>
        <translation>Video bearbeiten</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Ordner öffnen</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Trim</source>
        <translation>Kürzen</translation>
    </message>
    <message>
        <source>Adjust</source>
        <translation>Anpassen</translation>
    </message>
    <message>
        <source>Effect</source>
        <translation>Effekt</translation>
    </message>
    <message>
        <source>Watermark</source>
        <translation>Wasserzeichen</translation>
    </message>
    <message>
        <source>Subtitle</source>
        <translation>Untertitel</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Tag</source>
        <translation>Tags</translation>
    </message>
    <message>
        <source>is not exists</source>
        <translation> existiert nicht</translation>
    </message>
    <message>
        <source>Snapshot successfully!</source>
        <translation>Schnappschuss gespeichert!</translation>
    </message>
    <message>
        <source>Snapshot failed!</source>
        <translation>Schnappschuss fehlgeschlagen!</translation>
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
        <translation>Mediendateien zum Starten hierher ziehen</translation>
    </message>
</context>
<context>
    <name>QWaitForDlg</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
</context>
<context>
    <name>QWatermarkOperationForm</name>
    <message>
        <source>Watermark Image:</source>
        <translation>Wasserzeichenbild:</translation>
    </message>
    <message>
        <source>Transparency:</source>
        <translation>Deckkraft:</translation>
    </message>
    <message>
        <source>Watermark Text:</source>
        <translation>Wasserzeichentext:</translation>
    </message>
    <message>
        <source>Add Watermark Image</source>
        <translation>Wasserzeichenbild hinzufügen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Image:</source>
        <translation>Bild:</translation>
    </message>
    <message>
        <source>Text:</source>
        <translation>Text:</translation>
    </message>
    <message>
        <source>Set Font</source>
        <translation>Schrift festlegen</translation>
    </message>
    <message>
        <source>Open Image</source>
        <translation>Bild öffnen</translation>
    </message>
    <message>
        <source>Images (*.jpg *.jpeg *.png *.gif *.bmp *.webp *.JPG *.JPEG *.PNG *.GIF *.BMP *.WEBP)</source>
        <translation>Bilder (*.jpg *.jpeg *.png *.gif *.bmp *.webp *.JPG *.JPEG *.PNG *.GIF *.BMP *.WEBP)</translation>
    </message>
</context>
<context>
    <name>QWatermartTextSettingDlg</name>
    <message>
        <source>Font</source>
        <translation>Schrift</translation>
    </message>
    <message>
        <source>Font Color:</source>
        <translation>Schriftfarbe:</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Shadow Color:</source>
        <translation>Schattenfarbe:</translation>
    </message>
    <message>
        <source>Outline Color:</source>
        <translation>Konturfarbe:</translation>
    </message>
    <message>
        <source>Horizontal Spacing:</source>
        <translation>Horizontaler Abstand:</translation>
    </message>
    <message>
        <source>Font Name:</source>
        <translation>Schriftart:</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Shadow Offset:</source>
        <translation>Schattenversatz:</translation>
    </message>
    <message>
        <source>Outline Size:</source>
        <translation>Konturstärke:</translation>
    </message>
    <message>
        <source>Vertical Spacing:</source>
        <translation>Vertikaler Abstand:</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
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
        <translation>Dialog</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>ok</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>abbrechen</translation>
    </message>
    <message>
        <source>close</source>
        <translation>schließen</translation>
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
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Neu starten</translation>
    </message>
    <message>
        <source>Restart Later</source>
        <translation>Später neu starten</translation>
    </message>
    <message>
        <source>YES</source>
        <translation>JA</translation>
    </message>
    <message>
        <source>NO</source>
        <translation>NEIN</translation>
    </message>
</context>
<context>
    <name>UpdateNotice</name>
    <message>
        <source>You have the latest version (%1).</source>
        <translation>Sie verwenden die neueste Version (%1).</translation>
    </message>
    <message>
        <source>A new version, %1, is available (you have %2).
Open the download page?</source>
        <translation>Eine neue Version, %1, ist verfügbar (Sie haben %2).
Download-Seite öffnen?</translation>
    </message>
    <message>
        <source>The update server gave no usable answer. Please try again later.</source>
        <translation>Der Update-Server hat keine verwertbare Antwort gegeben. Bitte versuchen Sie es später erneut.</translation>
    </message>
    <message>
        <source>The update server could not be reached. Please check the network connection and try again later.</source>
        <translation>Der Update-Server konnte nicht erreicht werden. Bitte prüfen Sie die Netzwerkverbindung und versuchen Sie es später erneut.</translation>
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
        <translation>Unbestimmt</translation>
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
