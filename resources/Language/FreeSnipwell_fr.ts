<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>AdWebDlg</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continuer</translation>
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
        <translation>Réinitialiser</translation>
    </message>
    <message>
        <source>Change...</source>
        <translation>Modifier...</translation>
    </message>
    <message>
        <source>Conversion Completed</source>
        <translation>Conversion terminée</translation>
    </message>
    <message>
        <source>Turn Off Computer</source>
        <translation>Éteindre l&apos;ordinateur</translation>
    </message>
</context>
<context>
    <name>CutFollower</name>
    <message>
        <source>A segment cannot be empty: its end must come after its start. The segment keeps its previous times.</source>
        <translation>Un segment ne peut pas être vide : sa fin doit venir après son début. Le segment garde ses temps précédents.</translation>
    </message>
</context>
<context>
    <name>DesktopOpener</name>
    <message>
        <source>The folder could not be opened:
%1
No file manager seems to be set up on this computer.</source>
        <translation>Impossible d’ouvrir le dossier :
%1
Aucun gestionnaire de fichiers ne semble configuré sur cet ordinateur.</translation>
    </message>
    <message>
        <source>The address could not be opened:
%1
No web browser seems to be set up on this computer; you can enter the address in a browser yourself.</source>
        <translation>Impossible d’ouvrir l’adresse :
%1
Aucun navigateur web ne semble configuré sur cet ordinateur ; vous pouvez saisir l’adresse vous-même dans un navigateur.</translation>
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
        <translation>Régler</translation>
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
        <translation>Vidéo</translation>
    </message>
    <message>
        <source>HD Video</source>
        <translation>Vidéo HD</translation>
    </message>
    <message>
        <source>Web Video</source>
        <translation>Vidéo Web</translation>
    </message>
    <message>
        <source>Devices</source>
        <translation>Appareils</translation>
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
        <translation>Tablette</translation>
    </message>
    <message>
        <source>TV</source>
        <translation>TV</translation>
    </message>
    <message>
        <source>Basic Phone</source>
        <translation>Téléphone simple</translation>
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
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Preset:</source>
        <translation>Préréglage:</translation>
    </message>
    <message>
        <source>Encoding mode - Customize file format, quality and codec (Slow)</source>
        <translation>Mode encodage - Personnaliser le format, la qualité et le codec (lent)</translation>
    </message>
    <message>
        <source>High - Speed mode - Fast and Lossless (Recommended)</source>
        <translation>Mode rapide - Rapide et sans perte (recommandé)</translation>
    </message>
    <message>
        <source>show</source>
        <translation>afficher</translation>
    </message>
    <message>
        <source>hide</source>
        <translation>masquer</translation>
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
        <translation>Mises à jour automatiques</translation>
    </message>
    <message>
        <source>Automatically update to the newest version</source>
        <translation>Toujours installer la dernière version</translation>
    </message>
    <message>
        <source>Close automatic updates</source>
        <translation>Désactiver les mises à jour automatiques</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Minimize to Tray</source>
        <translation>Réduire dans la zone de notification</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Langue</translation>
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
        <translation>Aucun</translation>
    </message>
    <message>
        <source>Bass Boost</source>
        <translation>Basses +</translation>
    </message>
    <message>
        <source>Treble Boost</source>
        <translation>Aigus +</translation>
    </message>
    <message>
        <source>Voice</source>
        <translation>Voix</translation>
    </message>
    <message>
        <source>Warm</source>
        <translation>Chaleureux</translation>
    </message>
    <message>
        <source>High Pitch</source>
        <translation>Plus aigu</translation>
    </message>
    <message>
        <source>Low Pitch</source>
        <translation>Plus grave</translation>
    </message>
    <message>
        <source>Snow</source>
        <translation>Neige</translation>
    </message>
    <message>
        <source>Glitter</source>
        <translation>Paillettes</translation>
    </message>
    <message>
        <source>Light Leak</source>
        <translation>Halo</translation>
    </message>
    <message>
        <source>Bokeh</source>
        <translation>Bokeh</translation>
    </message>
    <message>
        <source>Classic</source>
        <translation>Classique</translation>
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
        <translation>Impression</translation>
    </message>
</context>
<context>
    <name>PickedPicture</name>
    <message>
        <source>The picture &quot;%1&quot; cannot be opened. Choose another file.</source>
        <translation>Impossible d’ouvrir l’image &quot;%1&quot;. Choisissez un autre fichier.</translation>
    </message>
    <message>
        <source>Watermark</source>
        <translation>Filigrane</translation>
    </message>
</context>
<context>
    <name>PickedSound</name>
    <message>
        <source>The file &quot;%1&quot; has no sound that can be used. Choose another file.</source>
        <translation>Le fichier &quot;%1&quot; ne contient aucun son utilisable. Choisissez un autre fichier.</translation>
    </message>
    <message>
        <source>Background Music</source>
        <translation>Musique de fond</translation>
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
        <translation>Site web:</translation>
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
        <translation>Rotation :</translation>
    </message>
    <message>
        <source>CropArea Size:</source>
        <translation>Taille du recadrage :</translation>
    </message>
    <message>
        <source>Original Size:</source>
        <translation>Taille d&apos;origine :</translation>
    </message>
    <message>
        <source>Aspect Ratio:</source>
        <translation>Format d&apos;image :</translation>
    </message>
</context>
<context>
    <name>QAudioOperationForm</name>
    <message>
        <source>Track:</source>
        <translation>Piste :</translation>
    </message>
    <message>
        <source>Volume:</source>
        <translation>Volume :</translation>
    </message>
    <message>
        <source>File:</source>
        <translation>Fichier :</translation>
    </message>
    <message>
        <source>Repeat</source>
        <translation>Répéter</translation>
    </message>
    <message>
        <source>Weight:</source>
        <translation>Poids :</translation>
    </message>
    <message>
        <source>Sound effects:</source>
        <translation>Effets sonores :</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Ouvrir un fichier</translation>
    </message>
    <message>
        <source>No Audio</source>
        <translation>Pas de son</translation>
    </message>
    <message>
        <source>All Audio</source>
        <translation>Toutes les pistes audio</translation>
    </message>
    <message>
        <source>Open Audio File</source>
        <translation>Ouvrir un fichier audio</translation>
    </message>
    <message>
        <source>Audio files (*.wav *.mp3 *.aac *.m4a *.wma *.ogg *.ape *.flac *.WAV *.MP3 *.AAC *.M4A *.WMA *.OGG *.APE *.FLAC);;Video files (*.avi *.mp4 *.mov *.3gp *.flv *.mkv *.rmvb *.wmv *.mpg *.mpeg *.ts *.trp *.AVI *.MP4 *.MOV *.3GP *.FLV *.MKV *.RMVB *.WMV *.MPG *.MPEG *.TS *.TRP);;All files (*)</source>
        <translation>Fichiers audio (*.wav *.mp3 *.aac *.m4a *.wma *.ogg *.ape *.flac *.WAV *.MP3 *.AAC *.M4A *.WMA *.OGG *.APE *.FLAC);;Fichiers vidéo (*.avi *.mp4 *.mov *.3gp *.flv *.mkv *.rmvb *.wmv *.mpg *.mpeg *.ts *.trp *.AVI *.MP4 *.MOV *.3GP *.FLV *.MKV *.RMVB *.WMV *.MPG *.MPEG *.TS *.TRP);;Tous les fichiers (*)</translation>
    </message>
</context>
<context>
    <name>QAudioTagForm</name>
    <message>
        <source>Title:</source>
        <translation>Titre :</translation>
    </message>
    <message>
        <source>Album:</source>
        <translation>Album :</translation>
    </message>
    <message>
        <source>Artist:</source>
        <translation>Artiste :</translation>
    </message>
    <message>
        <source>Composer:</source>
        <translation>Compositeur :</translation>
    </message>
    <message>
        <source>Grouping:</source>
        <translation>Regroupement :</translation>
    </message>
    <message>
        <source>Copyright:</source>
        <translation>Copyright :</translation>
    </message>
    <message>
        <source>Comments:</source>
        <translation>Commentaires :</translation>
    </message>
    <message>
        <source>Disc Num:</source>
        <translation>N° disque :</translation>
    </message>
    <message>
        <source>of</source>
        <translation>sur</translation>
    </message>
    <message>
        <source>Track:</source>
        <translation>Piste :</translation>
    </message>
    <message>
        <source>Year:</source>
        <translation>Année :</translation>
    </message>
    <message>
        <source>Genre:</source>
        <translation>Genre :</translation>
    </message>
    <message>
        <source>Cover:</source>
        <translation>Pochette :</translation>
    </message>
    <message>
        <source>Add Image</source>
        <translation>Ajouter une image</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Images (*.png *.xpm *.jpg *.jpeg *.PNG *.XPM *.JPG *.JPEG)</source>
        <translation>Images (*.png *.xpm *.jpg *.jpeg *.PNG *.XPM *.JPG *.JPEG)</translation>
    </message>
    <message>
        <source>The picture &quot;%1&quot; is larger than 8 MB and cannot be used as a cover.</source>
        <translation>L’image &quot;%1&quot; dépasse 8 Mo et ne peut pas servir de pochette.</translation>
    </message>
    <message>
        <source>The picture &quot;%1&quot; cannot be opened. Choose another file.</source>
        <translation>Impossible d’ouvrir l’image &quot;%1&quot;. Choisissez un autre fichier.</translation>
    </message>
    <message>
        <source>Cover</source>
        <translation>Pochette</translation>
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
        <translation>Paramètres de capture d&apos;écran</translation>
    </message>
    <message>
        <source>Format:</source>
        <translation>Format :</translation>
    </message>
    <message>
        <source>Save to:</source>
        <translation>Dossier :</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Please choose destination folder</source>
        <translation>Veuillez choisir le dossier de destination</translation>
    </message>
    <message>
        <source>Save to</source>
        <translation>Enregistrer dans</translation>
    </message>
</context>
<context>
    <name>QCommonButtonForm</name>
    <message>
        <source>Apply to all</source>
        <translation>Appliquer à tous</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Réinitialiser</translation>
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
        <translation>Dialogue</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Don&apos;t show this window again</source>
        <translation>Ne plus afficher</translation>
    </message>
    <message>
        <source>The currently selected output mode is High-Speed mode (Lossless). The edited effect won&apos;t be applied to the output file.
</source>
        <translation>Le mode de sortie choisi est le mode haute vitesse (sans perte). Les modifications ne seront pas appliquées au fichier de sortie.
</translation>
    </message>
</context>
<context>
    <name>QEffectOperationForm</name>
    <message>
        <source>brightness:</source>
        <translation>Luminosité :</translation>
    </message>
    <message>
        <source>contrast:</source>
        <translation>Contraste :</translation>
    </message>
    <message>
        <source>saturation:</source>
        <translation>Saturation :</translation>
    </message>
    <message>
        <source>hue:</source>
        <translation>Teinte :</translation>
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
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Adding File:</source>
        <translation>Ajout du fichier:</translation>
    </message>
    <message>
        <source>Added:</source>
        <translation>Ajoutés:</translation>
    </message>
    <message>
        <source>UnKown</source>
        <translation>Inconnu</translation>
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
        <translation>Formulaire</translation>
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
        <translation>Dialogue</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>Texte</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;support&quot;&gt;&lt;span style=&quot;font-size:8px; text-decoration: underline; color:#0000ff;&quot;&gt;Click here for support!&lt;/span&gt;&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;support&quot;&gt;&lt;span style=&quot;font-size:8px; text-decoration: underline; color:#0000ff;&quot;&gt;Cliquez ici pour obtenir de l&apos;aide !&lt;/span&gt;&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Click here for support!</source>
        <translation>Cliquez ici pour obtenir de l&apos;aide !</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Home</source>
        <translation>Accueil</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Préférences</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Rechercher des mises à jour</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Maximization</source>
        <translation>Agrandir</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restaurer</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Réduire</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>YES</source>
        <translation>OUI</translation>
    </message>
    <message>
        <source>NO</source>
        <translation>NON</translation>
    </message>
    <message>
        <source>Minimize to Tray</source>
        <translation>Réduire dans la zone de notification</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Don&apos;t show this window again</source>
        <translation>Ne plus afficher</translation>
    </message>
    <message>
        <source>Format Setting</source>
        <translation>Paramètres du format</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Par défaut</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Vidéo</translation>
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
        <translation>Résolution:</translation>
    </message>
    <message>
        <source>Frame Rate:</source>
        <translation>Fréq. d&apos;images:</translation>
    </message>
    <message>
        <source>Bit Rate:</source>
        <translation>Débit:</translation>
    </message>
    <message>
        <source>Channel:</source>
        <translation>Canaux:</translation>
    </message>
    <message>
        <source>Sample Rate:</source>
        <translation>Échantillonnage:</translation>
    </message>
    <message>
        <source>Mono</source>
        <translation>Mono</translation>
    </message>
    <message>
        <source>Stereo</source>
        <translation>Stéréo</translation>
    </message>
    <message>
        <source>5.1 Surround</source>
        <translation>Surround 5.1</translation>
    </message>
    <message>
        <source>Drag media files here to start</source>
        <translation>Glissez des fichiers multimédias ici pour commencer</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Lire</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Previous Frame</source>
        <translation>Image précédente</translation>
    </message>
    <message>
        <source>Next Frame</source>
        <translation>Image suivante</translation>
    </message>
    <message>
        <source>Previous Key Frame</source>
        <translation>Image clé précédente</translation>
    </message>
    <message>
        <source>Next Key Frame</source>
        <translation>Image clé suivante</translation>
    </message>
    <message>
        <source>Conversion Completed</source>
        <translation>Conversion terminée</translation>
    </message>
    <message>
        <source>Turn Off Computer</source>
        <translation>Éteindre l&apos;ordinateur</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Réinitialiser</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Save to</source>
        <translation>Enregistrer dans</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>Automatic updates</source>
        <translation>Mises à jour automatiques</translation>
    </message>
    <message>
        <source>Automatically update to the newest version</source>
        <translation>Toujours installer la dernière version</translation>
    </message>
    <message>
        <source>Close automatic updates</source>
        <translation>Désactiver les mises à jour automatiques</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Visit:</source>
        <translation>Site web:</translation>
    </message>
    <message>
        <source>Copyright © Marloven. All rights reserved.</source>
        <translation>Copyright © Marloven. Tous droits réservés.</translation>
    </message>
    <message>
        <source>Adding File:</source>
        <translation>Ajout du fichier:</translation>
    </message>
    <message>
        <source>Added:</source>
        <translation>Ajoutés:</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Général</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>Conversion</translation>
    </message>
    <message>
        <source>The output path is invalid!</source>
        <translation>Le chemin de sortie n’est pas valide !</translation>
    </message>
    <message>
        <source>High Quality</source>
        <translation>Haute qualité</translation>
    </message>
    <message>
        <source>Small Size</source>
        <translation>Petite taille</translation>
    </message>
    <message>
        <source>Show Advanced</source>
        <translation>Options avancées</translation>
    </message>
    <message>
        <source>Hide Advanced</source>
        <translation>Masquer les options</translation>
    </message>
    <message>
        <source>Customized</source>
        <translation>Personnalisé</translation>
    </message>
    <message>
        <source>Preset:</source>
        <translation>Préréglage:</translation>
    </message>
    <message>
        <source>High - Speed mode - Fast and Lossless (Recommended)</source>
        <translation>Mode rapide - Rapide et sans perte (recommandé)</translation>
    </message>
    <message>
        <source>Encoding mode - Customize file format, quality and codec (Slow)</source>
        <translation>Mode encodage - Personnaliser le format, la qualité et le codec (lent)</translation>
    </message>
    <message>
        <source>Attention: Please don&apos;t change advanced settings if you are non-professionals. Please leave it as the default &quot;Original&quot;. Otherwise the conversion may fail.</source>
        <translation>Attention: si vous n&apos;êtes pas un professionnel, ne modifiez pas les paramètres avancés. Laissez-les sur la valeur par défaut &quot;Original&quot;. Sinon, la conversion risque d&apos;échouer.</translation>
    </message>
    <message>
        <source>No Subtitle</source>
        <translation>Aucun sous-titre</translation>
    </message>
    <message>
        <source>Open file failed. </source>
        <translation>Impossible d’ouvrir le fichier. </translation>
    </message>
    <message>
        <source>Open audio device failed. </source>
        <translation>Impossible d’ouvrir le périphérique audio. </translation>
    </message>
    <message>
        <source>Adding segment failed. Please drag segment to leave some space at the end 
or switch to the &quot;Free Mode&quot;.</source>
        <translation>Impossible d’ajouter un segment. Déplacez les segments pour laisser de la place à la fin 
ou passez au « Mode libre ».</translation>
    </message>
    <message>
        <source>All Supported Formats(%1);;Apple Video files(*.m4v);;AVI Video files(*.avi);;High-definition files(*.mts *.ts *.m2ts *.m2t *.tp *.trp);; MPEG4 files(*.mp4 *.m4v);;MPEG files(*.mpg *.mpeg);;3GP files(*.3gp *.3g2);;Windows Media Video(*.wmv *.asf);; Real Media files(*.rm *.rmvb);;audio files(*.wav *.mp3 *.aac *.m4a *.wma *.ogg *.ape *.flac);;Video CD files(*.dat);; Quick Time files(*.mov);; Flash Video files(*.flv *.f4v);;MKV files(*.mkv);; Digital Video files(*.dv);;Microsoft Digital Video Recorder(*.dvr-ms);; Raw h.264 Video files(*.h.264);; Nullsoft Stream Video(*.nsv);;Unprotected VOB Files(*.vob);;WEBM Files(*.webm);;OGV Files(*.ogv);;All files(*.*)</source>
        <translation>Tous les formats pris en charge(%1);;Vidéos Apple(*.m4v);;Vidéos AVI(*.avi);;Fichiers haute définition(*.mts *.ts *.m2ts *.m2t *.tp *.trp);; Fichiers MPEG4(*.mp4 *.m4v);;Fichiers MPEG(*.mpg *.mpeg);;Fichiers 3GP(*.3gp *.3g2);;Windows Media Video(*.wmv *.asf);; Fichiers Real Media(*.rm *.rmvb);;Fichiers audio(*.wav *.mp3 *.aac *.m4a *.wma *.ogg *.ape *.flac);;Fichiers Vidéo CD(*.dat);; Fichiers QuickTime(*.mov);; Vidéos Flash(*.flv *.f4v);;Fichiers MKV(*.mkv);; Fichiers vidéo numérique(*.dv);;Microsoft Digital Video Recorder(*.dvr-ms);; Vidéos H.264 brutes(*.h.264);; Nullsoft Stream Video(*.nsv);;Fichiers VOB non protégés(*.vob);;Fichiers WEBM(*.webm);;Fichiers OGV(*.ogv);;Tous les fichiers(*.*)</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>Actuel</translation>
    </message>
    <message>
        <source>Apply to all</source>
        <translation>Appliquer à tous</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>Capture d&apos;écran</translation>
    </message>
    <message>
        <source>Snapshot Menu</source>
        <translation>Menu de capture d&apos;écran</translation>
    </message>
    <message>
        <source>Pause Section</source>
        <translation>Mettre la section en pause</translation>
    </message>
    <message>
        <source>Play Section</source>
        <translation>Lire la section</translation>
    </message>
    <message>
        <source>Trim</source>
        <translation>Découper</translation>
    </message>
    <message>
        <source>Rotate Anticlockwise</source>
        <translation>Rotation antihoraire</translation>
    </message>
    <message>
        <source>Rotate Clockwise</source>
        <translation>Rotation horaire</translation>
    </message>
    <message>
        <source>Flip Horizontal</source>
        <translation>Retourner horizontalement</translation>
    </message>
    <message>
        <source>Flip Vertical</source>
        <translation>Retourner verticalement</translation>
    </message>
    <message>
        <source>Original Display</source>
        <translation>Affichage d&apos;origine</translation>
    </message>
    <message>
        <source>Original Resolution</source>
        <translation>Résolution d&apos;origine</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>Plein écran</translation>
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
        <translation>Format d&apos;image :</translation>
    </message>
    <message>
        <source>Crop Area Size:</source>
        <translation>Taille du recadrage :</translation>
    </message>
    <message>
        <source>Original Resolution:</source>
        <translation>Résolution d&apos;origine :</translation>
    </message>
    <message>
        <source>Rotation:</source>
        <translation>Rotation :</translation>
    </message>
    <message>
        <source>Saturation:</source>
        <translation>Saturation :</translation>
    </message>
    <message>
        <source>Hue:</source>
        <translation>Teinte :</translation>
    </message>
    <message>
        <source>Contrast:</source>
        <translation>Contraste :</translation>
    </message>
    <message>
        <source>Brightness:</source>
        <translation>Luminosité :</translation>
    </message>
    <message>
        <source>Video effects</source>
        <translation>Effets vidéo</translation>
    </message>
    <message>
        <source>Frame</source>
        <translation>Cadre</translation>
    </message>
    <message>
        <source>Position:</source>
        <translation>Position :</translation>
    </message>
    <message>
        <source>Track:</source>
        <translation>Piste :</translation>
    </message>
    <message>
        <source>Transparency:</source>
        <translation>Opacité :</translation>
    </message>
    <message>
        <source>File:</source>
        <translation>Fichier :</translation>
    </message>
    <message>
        <source>Margin:</source>
        <translation>Marge :</translation>
    </message>
    <message>
        <source>Scale:</source>
        <translation>Échelle :</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>Bas</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Haut</translation>
    </message>
    <message>
        <source>Middle</source>
        <translation>Milieu</translation>
    </message>
    <message>
        <source>Set Font</source>
        <translation>Choisir la police</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Ouvrir un fichier</translation>
    </message>
    <message>
        <source>All Subtitle</source>
        <translation>Tous les sous-titres</translation>
    </message>
    <message>
        <source>Video Internet CC</source>
        <translation>Sous-titres codés de la vidéo (CC)</translation>
    </message>
    <message>
        <source>Open Subtitle File</source>
        <translation>Ouvrir un fichier de sous-titres</translation>
    </message>
    <message>
        <source>Subtitles (*.ass *.ssa *.srt *.sub *.smi *.sami *.sup *.lrc *.vtt *.ASS *.SSA *.SRT *.SUB *.SMI *.SAMI *.SUP *.LRC *.VTT)</source>
        <translation>Sous-titres (*.ass *.ssa *.srt *.sub *.smi *.sami *.sup *.lrc *.vtt *.ASS *.SSA *.SRT *.SUB *.SMI *.SAMI *.SUP *.LRC *.VTT)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be used: it is not a subtitle file the program can read.</source>
        <translation>« %1 » ne peut pas être utilisé : ce n’est pas un fichier de sous-titres lisible par le programme.</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Police</translation>
    </message>
    <message>
        <source>Font Name:</source>
        <translation>Police :</translation>
    </message>
    <message>
        <source>Font Color:</source>
        <translation>Couleur du texte :</translation>
    </message>
    <message>
        <source>Shadow Color:</source>
        <translation>Couleur de l’ombre :</translation>
    </message>
    <message>
        <source>Shadow Offset:</source>
        <translation>Décalage de l’ombre :</translation>
    </message>
    <message>
        <source>Outline Color:</source>
        <translation>Couleur du contour :</translation>
    </message>
    <message>
        <source>Outline Size:</source>
        <translation>Épaisseur du contour :</translation>
    </message>
    <message>
        <source>Horizontal Spacing:</source>
        <translation>Espacement horizontal :</translation>
    </message>
    <message>
        <source>Vertical Spacing:</source>
        <translation>Espacement vertical :</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>Note: The currently selected output mode is High-Speed mode (Lossless). The edited effect won&apos;t be applied to the output file.</source>
        <translation>Remarque : le mode de sortie choisi est le mode haute vitesse (sans perte). Les modifications ne seront pas appliquées au fichier de sortie.</translation>
    </message>
    <message>
        <source>Adding Files</source>
        <translation>Ajout de fichiers</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continuer</translation>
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
        <translation>Annuler</translation>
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
        <translation>Vidéo</translation>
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
        <translation>Résolution:</translation>
    </message>
    <message>
        <source>Frame Rate:</source>
        <translation>Fréq. d&apos;images:</translation>
    </message>
    <message>
        <source>Bit Rate:</source>
        <translation>Débit:</translation>
    </message>
    <message>
        <source>Channel:</source>
        <translation>Canaux:</translation>
    </message>
    <message>
        <source>Sample Rete:</source>
        <translation>Échantillonnage:</translation>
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
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Minimize to Notification Area</source>
        <translation>Réduire dans la zone de notification</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Don&apos;t show this window again</source>
        <translation>Ne plus afficher</translation>
    </message>
</context>
<context>
    <name>QSubtitleOperationForm</name>
    <message>
        <source>Form</source>
        <translation>Formulaire</translation>
    </message>
    <message>
        <source>Track:</source>
        <translation>Piste :</translation>
    </message>
    <message>
        <source>File:</source>
        <translation>Fichier :</translation>
    </message>
    <message>
        <source>Position:</source>
        <translation>Position :</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Haut</translation>
    </message>
    <message>
        <source>Middle</source>
        <translation>Milieu</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>Bas</translation>
    </message>
    <message>
        <source>Margin:</source>
        <translation>Marge :</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>Transparency:</source>
        <translation>Opacité :</translation>
    </message>
    <message>
        <source>Scale:</source>
        <translation>Échelle :</translation>
    </message>
</context>
<context>
    <name>QSubtitleSettingDlg</name>
    <message>
        <source>Font</source>
        <translation>Police</translation>
    </message>
    <message>
        <source>Font Color:</source>
        <translation>Couleur du texte :</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>Shadow Color:</source>
        <translation>Couleur de l’ombre :</translation>
    </message>
    <message>
        <source>Outline Color:</source>
        <translation>Couleur du contour :</translation>
    </message>
    <message>
        <source>Horizontal Spacing:</source>
        <translation>Espacement horizontal :</translation>
    </message>
    <message>
        <source>Font Name:</source>
        <translation>Police :</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Par défaut</translation>
    </message>
    <message>
        <source>Shadow Offset:</source>
        <translation>Décalage de l’ombre :</translation>
    </message>
    <message>
        <source>Outline Size:</source>
        <translation>Épaisseur du contour :</translation>
    </message>
    <message>
        <source>Vertical Spacing:</source>
        <translation>Espacement vertical :</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Réinitialiser</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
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
        <translation>Début:</translation>
    </message>
    <message>
        <source>End Time:</source>
        <translation>Fin:</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>No Subtitle</source>
        <translation>Aucun sous-titre</translation>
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
        <translation>Début:</translation>
    </message>
    <message>
        <source>End Time:</source>
        <translation>Fin:</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Ouvrir un fichier</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Démarrer</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Set Segment Start Time</source>
        <translation>Définir le début du segment</translation>
    </message>
    <message>
        <source>Set Segment End Time</source>
        <translation>Définir la fin du segment</translation>
    </message>
    <message>
        <source>Play Segment</source>
        <translation>Lire le segment</translation>
    </message>
    <message>
        <source>Pause Segment</source>
        <translation>Mettre le segment en pause</translation>
    </message>
    <message>
        <source>Stop Segment</source>
        <translation>Arrêter le segment</translation>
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
        <translation>Afficher</translation>
    </message>
    <message>
        <source>hide</source>
        <translation>masquer</translation>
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
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Merge Segments</source>
        <translation>Fusionner les segments</translation>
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
        <translation>Monter</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>Descendre</translation>
    </message>
    <message>
        <source>Open The Output Folder</source>
        <translation>Ouvrir le dossier de sortie</translation>
    </message>
    <message>
        <source>Add Segment</source>
        <translation>Ajouter un segment</translation>
    </message>
    <message>
        <source>Show Segment List</source>
        <translation>Afficher la liste des segments</translation>
    </message>
    <message>
        <source>Hide Segment List</source>
        <translation>Masquer la liste des segments</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Simple Mode</source>
        <translation>Mode simple</translation>
    </message>
    <message>
        <source>Free Mode</source>
        <translation>Mode libre</translation>
    </message>
    <message>
        <source>Switching to the Simple Mode will change the segment length!</source>
        <translation>Le passage au mode simple modifiera la durée des segments !</translation>
    </message>
    <message>
        <source>The output path is invalid!</source>
        <translation>Le chemin de sortie n’est pas valide !</translation>
    </message>
    <message>
        <source>File conversion failed, please check whether the output format parameters 
and output file directory are set correctly.</source>
        <translation>La conversion a échoué. Vérifiez que les paramètres du format de sortie 
et le dossier de sortie sont correctement définis.</translation>
    </message>
    <message>
        <source>Invalid path</source>
        <translation>Chemin non valide</translation>
    </message>
    <message>
        <source>File conversion failed: the source file could not be read.
%1
It may have been moved, deleted or damaged since it was added.</source>
        <translation>La conversion a échoué : le fichier source n’a pas pu être lu.
%1
Il a peut-être été déplacé, supprimé ou endommagé depuis son ajout.</translation>
    </message>
</context>
<context>
    <name>QVideoEditTag</name>
    <message>
        <source>Form</source>
        <translation>Formulaire</translation>
    </message>
</context>
<context>
    <name>QVideoEditingDlg</name>
    <message>
        <source>Dialog</source>
        <translation>Dialogue</translation>
    </message>
    <message>
        <source>Video Edit</source>
        <translation>Montage vidéo</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Ouvrir le dossier</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Trim</source>
        <translation>Découper</translation>
    </message>
    <message>
        <source>Adjust</source>
        <translation>Ajuster</translation>
    </message>
    <message>
        <source>Effect</source>
        <translation>Effet</translation>
    </message>
    <message>
        <source>Watermark</source>
        <translation>Filigrane</translation>
    </message>
    <message>
        <source>Subtitle</source>
        <translation>Sous-titres</translation>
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
        <translation> n&apos;existe pas</translation>
    </message>
    <message>
        <source>Snapshot successfully!</source>
        <translation>Capture réussie !</translation>
    </message>
    <message>
        <source>Snapshot failed!</source>
        <translation>Échec de la capture !</translation>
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
        <translation>Glissez des fichiers multimédias ici pour commencer</translation>
    </message>
</context>
<context>
    <name>QWaitForDlg</name>
    <message>
        <source>Dialog</source>
        <translation>Dialogue</translation>
    </message>
</context>
<context>
    <name>QWatermarkOperationForm</name>
    <message>
        <source>Watermark Image:</source>
        <translation>Image du filigrane :</translation>
    </message>
    <message>
        <source>Transparency:</source>
        <translation>Opacité :</translation>
    </message>
    <message>
        <source>Watermark Text:</source>
        <translation>Texte du filigrane :</translation>
    </message>
    <message>
        <source>Add Watermark Image</source>
        <translation>Ajouter une image de filigrane</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Image:</source>
        <translation>Image :</translation>
    </message>
    <message>
        <source>Text:</source>
        <translation>Texte :</translation>
    </message>
    <message>
        <source>Set Font</source>
        <translation>Choisir la police</translation>
    </message>
    <message>
        <source>Open Image</source>
        <translation>Ouvrir une image</translation>
    </message>
    <message>
        <source>Images (*.jpg *.jpeg *.png *.gif *.bmp *.webp *.JPG *.JPEG *.PNG *.GIF *.BMP *.WEBP)</source>
        <translation>Images (*.jpg *.jpeg *.png *.gif *.bmp *.webp *.JPG *.JPEG *.PNG *.GIF *.BMP *.WEBP)</translation>
    </message>
</context>
<context>
    <name>QWatermartTextSettingDlg</name>
    <message>
        <source>Font</source>
        <translation>Police</translation>
    </message>
    <message>
        <source>Font Color:</source>
        <translation>Couleur du texte :</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>Shadow Color:</source>
        <translation>Couleur de l’ombre :</translation>
    </message>
    <message>
        <source>Outline Color:</source>
        <translation>Couleur du contour :</translation>
    </message>
    <message>
        <source>Horizontal Spacing:</source>
        <translation>Espacement horizontal :</translation>
    </message>
    <message>
        <source>Font Name:</source>
        <translation>Police :</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Par défaut</translation>
    </message>
    <message>
        <source>Shadow Offset:</source>
        <translation>Décalage de l’ombre :</translation>
    </message>
    <message>
        <source>Outline Size:</source>
        <translation>Épaisseur du contour :</translation>
    </message>
    <message>
        <source>Vertical Spacing:</source>
        <translation>Espacement vertical :</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Réinitialiser</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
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
        <translation>Dialogue</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>ok</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>annuler</translation>
    </message>
    <message>
        <source>close</source>
        <translation>fermer</translation>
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
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Redémarrer</translation>
    </message>
    <message>
        <source>Restart Later</source>
        <translation>Redémarrer plus tard</translation>
    </message>
    <message>
        <source>YES</source>
        <translation>OUI</translation>
    </message>
    <message>
        <source>NO</source>
        <translation>NON</translation>
    </message>
</context>
<context>
    <name>UpdateNotice</name>
    <message>
        <source>You have the latest version (%1).</source>
        <translation>Vous disposez de la dernière version (%1).</translation>
    </message>
    <message>
        <source>A new version, %1, is available (you have %2).
Open the download page?</source>
        <translation>Une nouvelle version, %1, est disponible (vous avez la %2).
Ouvrir la page de téléchargement ?</translation>
    </message>
    <message>
        <source>The update server gave no usable answer. Please try again later.</source>
        <translation>Le serveur de mises à jour n’a pas donné de réponse exploitable. Veuillez réessayer plus tard.</translation>
    </message>
    <message>
        <source>The update server could not be reached. Please check the network connection and try again later.</source>
        <translation>Impossible de joindre le serveur de mises à jour. Veuillez vérifier la connexion réseau et réessayer plus tard.</translation>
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
        <translation>Non défini</translation>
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
