<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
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
    <name>QButtonListDlg</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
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
        <translation>Le chemin de sortie n&apos;est pas valide!</translation>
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
    <name>VideoImageWindow</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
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
